// The attitude indicator: the scaled band of four lines, its stacking and
// colours by bank, the climb sense read from its picture and the turn direction.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "flight/horizon.h"
#include "instruments/attitude_indicator.h"
#include "machine/number_text.h"
#include "tests/support/flight_game.h"

namespace vx {
namespace {

class AttitudeIndicator : public test::FlightGame {
 protected:
  void setEnds(int x1, int y1, int x2, int y2) {
    game.flight.horizonX1 = static_cast<std::int16_t>(x1);
    game.flight.horizonY1 = static_cast<std::int16_t>(y1);
    game.flight.horizonX2 = static_cast<std::int16_t>(x2);
    game.flight.horizonY2 = static_cast<std::int16_t>(y2);
  }
  // Ends whose scaled lines all lie above the window, so nothing is drawn.
  void setEndsAboveTheWindow() { setEnds(0, -100, 319, -100); }
};

TEST_F(AttitudeIndicator, LevelFlightAtTheStartDrawsTheBandAcrossTheMiddle) {
  setEnds(0, 95, 319, 95);
  updateAttitudeIndicator(game);
  EXPECT_EQ(game.adi.adiX1, 85);
  EXPECT_EQ(game.adi.adiY1, 146);
  EXPECT_EQ(game.adi.adiX2, 165);  // 164.75
  EXPECT_EQ(game.adi.adiY2, 146);
  EXPECT_EQ(game.adi.adiOffsetX, 0);
  EXPECT_EQ(game.adi.adiOffsetY, 1);
  // Rows 145 and 146 sky, 147 and 148 ground, where the face lets them through.
  for (const int x : {105, 110, 140, 145}) {
    EXPECT_EQ(pixel(x, 144), 0) << x;
    EXPECT_EQ(pixel(x, 145), 1) << x;
    EXPECT_EQ(pixel(x, 146), 1) << x;
    EXPECT_EQ(pixel(x, 148), 2) << x;
    EXPECT_EQ(pixel(x, 149), 0) << x;
  }
  EXPECT_EQ(pixel(108, 147), 2);
  EXPECT_EQ(pixel(142, 147), 2);
  EXPECT_EQ(pixel(120, 147), 0);  // the aircraft symbol
  EXPECT_EQ(game.flight.climbSense, 0);
  EXPECT_EQ(game.flight.turnDir, 0);
}

// The ends are scaled in whole numbers; they must be what the number forms
// give for 0.25 * value + offset, halves rounded to even, over the whole
// 16-bit range (each value at each end and at each of the four quarters).
TEST_F(AttitudeIndicator, EndsScaleAsTheNumberFormsRoundThem) {
  std::vector<int> values;
  for (int v = -2000; v <= 2000; ++v) values.push_back(v);
  for (int v = -32768; v <= 32767; v += 997) values.push_back(v);
  for (const int v : {-32768, -32767, -32766, -32765, 32764, 32765, 32766, 32767}) values.push_back(v);
  for (const int v : values) {
    setEnds(v, v, -v - 1, v + 1 > 32767 ? v : v + 1);
    updateAttitudeIndicator(game);
    const auto expected = [](int value, double offset) { return toInt16(0.25 * value + offset); };
    ASSERT_EQ(game.adi.adiX1, expected(v, 85.0)) << v;
    ASSERT_EQ(game.adi.adiY1, expected(v, 122.0)) << v;
    ASSERT_EQ(game.adi.adiX2, expected(game.flight.horizonX2, 85.0)) << v;
    ASSERT_EQ(game.adi.adiY2, expected(game.flight.horizonY2, 122.0)) << v;
  }
}

TEST_F(AttitudeIndicator, TheBandIsNeverErased) {
  setEnds(0, 95, 319, 95);
  updateAttitudeIndicator(game);
  setEnds(0, 60, 319, 60);  // scaled row 137
  updateAttitudeIndicator(game);
  EXPECT_EQ(pixel(110, 136), 1);
  EXPECT_EQ(pixel(110, 139), 2);
  EXPECT_EQ(pixel(110, 145), 1);
  EXPECT_EQ(pixel(110, 148), 2);
}

struct StackingCase {
  float rollAngle;
  std::int16_t offsetX, offsetY, swap;
};

void PrintTo(const StackingCase& c, std::ostream* out) { *out << "roll " << c.rollAngle; }

class AdiStacking : public AttitudeIndicator, public ::testing::WithParamInterface<StackingCase> {};

TEST_P(AdiStacking, ByBank) {
  const StackingCase& c = GetParam();
  game.flight.rollAngle = c.rollAngle;
  game.adi.adiSwap = 1 - c.swap;  // the last tick's value does not carry over
  setEndsAboveTheWindow();
  updateAttitudeIndicator(game);
  EXPECT_EQ(game.adi.adiOffsetX, c.offsetX);
  EXPECT_EQ(game.adi.adiOffsetY, c.offsetY);
  EXPECT_EQ(game.adi.adiSwap, c.swap);
  EXPECT_EQ(game.adi.adiColourA, c.swap == 1 ? 2 : 1);
  EXPECT_EQ(game.adi.adiColourB, c.swap == 1 ? 1 : 2);
}

INSTANTIATE_TEST_SUITE_P(AttitudeIndicator, AdiStacking,
                         ::testing::Values(StackingCase{0.0f, 0, 1, 0}, StackingCase{0.77f, 0, 1, 0},
                                           StackingCase{0.78f, 1, 0, 1}, StackingCase{1.0f, 1, 0, 1},
                                           StackingCase{2.34f, 1, 0, 1}, StackingCase{2.35f, 0, 1, 1},
                                           StackingCase{3.91f, 0, 1, 1}, StackingCase{3.92f, 1, 0, 0},
                                           StackingCase{5.48f, 1, 0, 0}, StackingCase{5.49f, 0, 1, 0},
                                           StackingCase{6.283f, 0, 1, 0},
                                           // Below 0 after a pitch wrap: the first row of the table.
                                           StackingCase{-1.0f, 0, 1, 0}));

TEST_F(AttitudeIndicator, SteepBankStacksTheLinesSideBySideWithTheColoursSwapped) {
  game.flight.rollAngle = 1.0f;
  setEnds(100, 0, 220, 199);  // scaled (110, 122) to (140, 172)
  updateAttitudeIndicator(game);
  // Each line crosses row 140 once: four neighbouring pixels, 2 2 1 1 from the left.
  std::vector<int> colours;
  int first = -1;
  for (int x = 102; x <= 148; ++x) {
    const int colour = pixel(x, 140);
    if (colour == 0) continue;
    if (first < 0) first = x;
    EXPECT_EQ(x, first + static_cast<int>(colours.size()));
    colours.push_back(colour);
  }
  EXPECT_EQ(colours, (std::vector<int>{2, 2, 1, 1}));
}

struct ClimbCase {
  int upper;  // pixel (122, 146)
  int lower;  // pixel (122, 148)
  std::int16_t sense;
};

void PrintTo(const ClimbCase& c, std::ostream* out) { *out << c.upper << " over " << c.lower; }

class AdiClimbSense : public AttitudeIndicator, public ::testing::WithParamInterface<ClimbCase> {};

constexpr std::int16_t kUnchanged = 7;

TEST_P(AdiClimbSense, FromTheTwoTestPixels) {
  const ClimbCase& c = GetParam();
  setEndsAboveTheWindow();
  platform.setPixel(122, 146, c.upper);
  platform.setPixel(122, 148, c.lower);
  game.flight.climbSense = kUnchanged;
  updateAttitudeIndicator(game);
  EXPECT_EQ(game.flight.climbSense, c.sense);

  // Below 10 of airspeed it reads -2 whatever the picture shows.
  game.flight.airspeed = 9;
  updateAttitudeIndicator(game);
  EXPECT_EQ(game.flight.climbSense, -2);
  game.flight.airspeed = 10;
  game.flight.climbSense = kUnchanged;
  updateAttitudeIndicator(game);
  EXPECT_EQ(game.flight.climbSense, c.sense);
}

INSTANTIATE_TEST_SUITE_P(AttitudeIndicator, AdiClimbSense,
                         ::testing::Values(ClimbCase{1, 1, 1}, ClimbCase{2, 2, -1}, ClimbCase{1, 2, 0},
                                           ClimbCase{2, 1, kUnchanged}, ClimbCase{0, 0, kUnchanged},
                                           ClimbCase{1, 0, kUnchanged}, ClimbCase{3, 3, kUnchanged},
                                           ClimbCase{0, 2, kUnchanged}));

struct TurnCase {
  const char* what;
  float rollAngle;
  int x1, y1, x2, y2;
  std::int16_t turnDir;
};

void PrintTo(const TurnCase& c, std::ostream* out) { *out << c.what; }

class AdiTurn : public AttitudeIndicator, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(AdiTurn, FromTheBankUnlessTheScaledEndRowsAreWithinTen) {
  const TurnCase& c = GetParam();
  game.flight.rollAngle = c.rollAngle;
  setEnds(c.x1, c.y1, c.x2, c.y2);
  updateAttitudeIndicator(game);
  EXPECT_EQ(game.flight.turnDir, c.turnDir);
}

INSTANTIATE_TEST_SUITE_P(AttitudeIndicator, AdiTurn,
                         ::testing::Values(TurnCase{"banked left", 0.7f, 0, 0, 319, 199, -1},
                                           TurnCase{"just left of 3.14", 3.1399f, 0, 0, 319, 199, -1},
                                           TurnCase{"exactly 3.14", 3.14f, 0, 0, 319, 199, 1},
                                           TurnCase{"banked right", 5.5f, 0, 199, 319, 0, 1},
                                           // Scaled rows 146 and 155: 9 apart, no turn; 147 and 157: 10 apart.
                                           TurnCase{"ends 9 rows apart", 0.2f, 0, 95, 319, 131, 0},
                                           TurnCase{"ends 10 rows apart", 0.2f, 0, 99, 319, 139, -1},
                                           TurnCase{"exactly 3.14, level", 3.14f, 0, 95, 319, 95, 0},
                                           // The rows are compared by magnitude: 122 and -124 count as 2 apart.
                                           TurnCase{"a scaled row below 0", 0.5f, 0, 2, 319, -982, 0}));

TEST_F(AttitudeIndicator, EveryHorizonTickEndsWithTheIndicator) {
  horizonTick(game);
  EXPECT_EQ(game.adi.adiX1, 85);
  EXPECT_EQ(game.adi.adiY1, 146);
  EXPECT_EQ(pixel(110, 145), 1);
  EXPECT_EQ(pixel(110, 148), 2);
  EXPECT_EQ(game.flight.climbSense, 0);
}

// As the band sweeps down the window (nose up) and back up, the colour it
// leaves behind at the test pixels reads level for rows 94..101 only.
TEST_F(AttitudeIndicator, ClimbSenseFollowsTheSweepOfTheBand) {
  game.flight.skillLevel = 9;
  auto expectedSense = [](int row) { return row > 101 ? 1 : row < 94 ? -1 : 0; };
  game.flight.pitchRate = 1.0f;
  while (game.flight.horizonY < 130) {
    horizonTick(game);
    EXPECT_EQ(game.flight.climbSense, expectedSense(game.flight.horizonY)) << "up, row " << game.flight.horizonY;
  }
  game.flight.pitchRate = -1.0f;
  while (game.flight.horizonY > 60) {
    horizonTick(game);
    EXPECT_EQ(game.flight.climbSense, expectedSense(game.flight.horizonY)) << "down, row " << game.flight.horizonY;
  }
}

}  // namespace
}  // namespace vx
