// The horizon tick: roll and pitch integration, the slope, the end points and
// the line it leaves in the view.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "flight/horizon.h"
#include "flight/horizon_ends.h"
#include "tests/support/flight_game.h"
#include "video/direct_video.h"

namespace vx {
namespace {

using test::isViewPixel;
using test::PixelSet;

class Horizon : public test::FlightGame {
 protected:
  // The horizon pixels in the view (the attitude indicator draws colour 1 too).
  PixelSet viewPixelsOfColour1() {
    PixelSet out;
    for (const auto& p : test::pixelsOfColour(memory(), 1)) {
      if (isViewPixel(p.first, p.second)) out.insert(p);
    }
    return out;
  }
  static PixelSet lineAlone(const FlightState& f) {
    DisplayMemory blank{};
    viewLine(blank, f.horizonX1, f.horizonY1, f.horizonX2, f.horizonY2, 1);
    return test::pixelsOfColour(blank, 1);
  }
  void expectEnds(int x1, int y1, int x2, int y2) {
    EXPECT_EQ(game.flight.horizonX1, x1);
    EXPECT_EQ(game.flight.horizonY1, y1);
    EXPECT_EQ(game.flight.horizonX2, x2);
    EXPECT_EQ(game.flight.horizonY2, y2);
  }
};

struct RollCase {
  float start;
  float rate;
  float expected;  // as single precision works it out
  double approximately;
};

void PrintTo(const RollCase& c, std::ostream* out) { *out << c.start << " + " << c.rate; }

class HorizonRoll : public Horizon, public ::testing::WithParamInterface<RollCase> {};

TEST_P(HorizonRoll, WrapsOnceEachWayIntoTheFullTurn) {
  const RollCase& c = GetParam();
  game.flight.rollAngle = c.start;
  game.flight.rollRate = c.rate;
  horizonTick(game);
  EXPECT_FLOAT_EQ(game.flight.rollAngle, c.expected);
  EXPECT_NEAR(static_cast<double>(game.flight.rollAngle), c.approximately, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Horizon, HorizonRoll,
                         ::testing::Values(RollCase{6.28f, 0.01f, (6.28f + 0.01f) - 6.283f, 0.007},
                                           RollCase{0.005f, -0.01f, (0.005f - 0.01f) + 6.283f, 6.278},
                                           RollCase{3.0f, 0.1f, 3.0f + 0.1f, 3.1},
                                           RollCase{6.283f, 0.0f, 6.283f, 6.283},  // not above the full turn
                                           RollCase{0.0f, 0.0f, 0.0f, 0.0},
                                           // Neither test repeats: far out of range stays out of range.
                                           RollCase{6.0f, 7.0f, (6.0f + 7.0f) - 6.283f, 6.717},
                                           RollCase{0.0f, -7.0f, -7.0f + 6.283f, -0.717}));

struct PitchWrapCase {
  std::int16_t row;
  std::int16_t rowAfter;
  bool halfTurn;
};

void PrintTo(const PitchWrapCase& c, std::ostream* out) { *out << "row " << c.row; }

class HorizonPitchWrap : public Horizon, public ::testing::WithParamInterface<PitchWrapCase> {};

TEST_P(HorizonPitchWrap, ReentersFromTheOtherSideWithHalfATurnOfBank) {
  const PitchWrapCase& c = GetParam();
  game.flight.horizonY = c.row;
  game.flight.rollAngle = 3.5f;
  horizonTick(game);  // no pitch step on the first tick at skill 5
  EXPECT_EQ(game.flight.horizonY, c.rowAfter);
  EXPECT_FLOAT_EQ(game.flight.rollAngle, c.halfTurn ? 3.5f - 3.14159f : 3.5f);
}

INSTANTIATE_TEST_SUITE_P(Horizon, HorizonPitchWrap,
                         ::testing::Values(PitchWrapCase{401, -200, true}, PitchWrapCase{-201, 400, true},
                                           PitchWrapCase{400, 400, false}, PitchWrapCase{-200, -200, false},
                                           PitchWrapCase{399, 399, false}));

TEST_F(Horizon, PitchWrapCanLeaveTheBankBelowZeroUntilTheNextTick) {
  game.flight.horizonY = 401;
  game.flight.rollAngle = 1.0f;
  horizonTick(game);
  EXPECT_FLOAT_EQ(game.flight.rollAngle, 1.0f - 3.14159f);
  horizonTick(game);
  EXPECT_FLOAT_EQ(game.flight.rollAngle, (1.0f - 3.14159f) + 6.283f);
}

struct SlopeCase {
  float rollAngle;
  float slope;
};

void PrintTo(const SlopeCase& c, std::ostream* out) { *out << "roll " << c.rollAngle; }

class HorizonSlope : public Horizon, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(HorizonSlope, IsTheTangentExceptInTheVerticalBands) {
  const SlopeCase& c = GetParam();
  game.flight.rollAngle = c.rollAngle;
  horizonTick(game);
  EXPECT_EQ(game.flight.horizonSlope, c.slope);
}

INSTANTIATE_TEST_SUITE_P(Horizon, HorizonSlope,
                         ::testing::Values(SlopeCase{1.57f, 100.0f}, SlopeCase{1.5601f, 100.0f},
                                           SlopeCase{1.5799f, 100.0f}, SlopeCase{4.71f, 100.0f},
                                           SlopeCase{4.7001f, 100.0f}, SlopeCase{4.7199f, 100.0f},
                                           // On the bounds themselves the tangent is used.
                                           SlopeCase{1.56f, std::tan(1.56f)}, SlopeCase{1.58f, std::tan(1.58f)},
                                           SlopeCase{4.70f, std::tan(4.70f)}, SlopeCase{4.72f, std::tan(4.72f)},
                                           SlopeCase{0.3f, std::tan(0.3f)}, SlopeCase{5.9f, std::tan(5.9f)}));

TEST(HorizonSlopeValues, AtTheBandBoundsTheTangentIsSteepButNotTheSubstitute) {
  EXPECT_NEAR(static_cast<double>(std::tan(1.56f)), 92.6, 0.1);
  EXPECT_NEAR(static_cast<double>(std::tan(1.58f)), -108.6, 0.1);
}

struct CadenceCase {
  std::int16_t skill;
  std::vector<int> stepTicks;  // the ticks, from 1, on which the row moves
};

void PrintTo(const CadenceCase& c, std::ostream* out) { *out << "skill " << c.skill; }

class HorizonPitchCadence : public Horizon, public ::testing::WithParamInterface<CadenceCase> {};

TEST_P(HorizonPitchCadence, RowMovesEveryTenMinusSkillTicks) {
  const CadenceCase& c = GetParam();
  game.flight.skillLevel = c.skill;
  game.flight.pitchRate = 1.0f;
  std::vector<int> stepTicks;
  for (int tick = 1; tick <= 30; ++tick) {
    const std::int16_t before = game.flight.horizonY;
    horizonTick(game);
    if (game.flight.horizonY != before) {
      EXPECT_EQ(game.flight.horizonY, before + 1);
      stepTicks.push_back(tick);
    }
    EXPECT_GE(game.flight.pitchTickCount, 1);
    EXPECT_LE(game.flight.pitchTickCount, 10 - c.skill);
  }
  EXPECT_EQ(stepTicks, c.stepTicks);
}

// The count starts at 0, so even at skill 9 the first step comes on tick 2.
std::vector<int> everyTickFromTheSecond() {
  std::vector<int> ticks;
  for (int t = 2; t <= 30; ++t) ticks.push_back(t);
  return ticks;
}

INSTANTIATE_TEST_SUITE_P(Horizon, HorizonPitchCadence,
                         ::testing::Values(CadenceCase{9, everyTickFromTheSecond()},
                                           CadenceCase{5, {6, 11, 16, 21, 26}}, CadenceCase{1, {10, 19, 28}}));

struct PitchRoundingCase {
  std::int16_t row;
  float rate;
  std::int16_t rowAfter;
};

void PrintTo(const PitchRoundingCase& c, std::ostream* out) { *out << c.row << " + " << c.rate; }

class HorizonPitchRounding : public Horizon, public ::testing::WithParamInterface<PitchRoundingCase> {};

TEST_P(HorizonPitchRounding, HalfRowsGoToTheEvenNeighbour) {
  const PitchRoundingCase& c = GetParam();
  game.flight.skillLevel = 9;
  game.flight.pitchTickCount = 1;  // a step is due
  game.flight.horizonY = c.row;
  game.flight.pitchRate = c.rate;
  horizonTick(game);
  EXPECT_EQ(game.flight.horizonY, c.rowAfter);
}

INSTANTIATE_TEST_SUITE_P(Horizon, HorizonPitchRounding,
                         ::testing::Values(PitchRoundingCase{95, 0.5f, 96}, PitchRoundingCase{96, 0.5f, 96},
                                           PitchRoundingCase{95, -2.5f, 92}, PitchRoundingCase{100, 2.5f, 102},
                                           PitchRoundingCase{100, 0.4f, 100}, PitchRoundingCase{100, -0.6f, 99}));

struct EndsCase {
  std::int16_t row;
  float slope;
  HorizonEnds ends;
};

void PrintTo(const EndsCase& c, std::ostream* out) { *out << "row " << c.row << " slope " << c.slope; }

class SlopedEnds : public ::testing::TestWithParam<EndsCase> {};

TEST_P(SlopedEnds, MeetTheEdgesOfTheScreen) {
  const EndsCase& c = GetParam();
  const HorizonEnds ends = slopedHorizonEnds(c.row, c.slope);
  EXPECT_EQ(ends.x1, c.ends.x1);
  EXPECT_EQ(ends.y1, c.ends.y1);
  EXPECT_EQ(ends.x2, c.ends.x2);
  EXPECT_EQ(ends.y2, c.ends.y2);
}

INSTANTIATE_TEST_SUITE_P(Horizon, SlopedEnds,
                         ::testing::Values(EndsCase{95, 0.5f, {0, 15, 319, 175}},
                                           EndsCase{95, -0.5f, {0, 175, 319, 15}},
                                           // Cut at row 0 on the left and at row 199 on the right.
                                           EndsCase{95, 1.0f, {65, 0, 264, 199}},
                                           // Cut at row 199 on the left and at row 0 on the right; 207.5 rounds to 208.
                                           EndsCase{95, -2.0f, {108, 199, 208, 0}},
                                           // The vertical substitute: nearly straight down through column 160.
                                           EndsCase{95, 100.0f, {159, 0, 161, 199}},
                                           // Cut on the left only; the right end stays on the right edge.
                                           EndsCase{10, 0.5f, {140, 0, 319, 90}},
                                           // The left end on the edge, the right end keeps its row below the screen.
                                           EndsCase{190, 0.5f, {0, 110, 319, 270}},
                                           // Nearly level far below: the crossing of row 199 lies far to the left.
                                           EndsCase{300, 0.0101f, {-9802, 199, 319, 302}},
                                           // Tangents close to the vertical, far beyond what 16 bits hold at the edge.
                                           EndsCase{95, 1.0e6f, {160, 0, 160, 199}},
                                           EndsCase{95, -1.0e6f, {160, 199, 160, 0}},
                                           // Ends beyond 16 bits are held at its limits.
                                           EndsCase{32767, 0.5f, {-32768, 199, 319, 32767}},
                                           // Single precision: the left-edge row 280 + 4.653125 x 160 is 1024.5 and
                                           // rounds to 1024, so the crossing of row 199 is 177.3 (in double the
                                           // row is 1025 and the crossing 177.5, giving 178).
                                           EndsCase{280, std::tan(4.92407846f), {177, 199, 220, 0}},
                                           // A tangent next to the vertical outside the bands (an angle below 0
                                           // after a pitch wrap): the left-edge row lies in the billions.
                                           EndsCase{95, std::tan(-1.57079637f), {160, 0, 160, 199}}));

TEST_F(Horizon, LevelFlightAtTheStartDrawsTheRowAcrossTheView) {
  horizonTick(game);
  expectEnds(0, 95, 319, 95);
  PixelSet row95;
  for (int x = 0; x < kScreenWidth; ++x) {
    if (isViewPixel(x, 95)) row95.insert({x, 95});
  }
  EXPECT_EQ(viewPixelsOfColour1(), row95);
  EXPECT_EQ(game.flight.prevHorizonX1, 0);
  EXPECT_EQ(game.flight.prevHorizonY1, 95);
  EXPECT_EQ(game.flight.prevHorizonX2, 319);
  EXPECT_EQ(game.flight.prevHorizonY2, 95);
}

TEST_F(Horizon, EachTickErasesTheLastLineSoOnlyTheNewOneShows) {
  game.flight.skillLevel = 9;
  game.flight.rollRate = 0.04f;
  game.flight.pitchRate = 3.0f;
  for (int tick = 1; tick <= 60; ++tick) {
    horizonTick(game);
    ASSERT_EQ(viewPixelsOfColour1(), lineAlone(game.flight)) << "tick " << tick;
  }
}

TEST_F(Horizon, TheVerticalBandDrawsThroughTheMiddleAndALevelLineKeepsItsColumns) {
  game.flight.rollAngle = 1.57f;
  horizonTick(game);
  expectEnds(159, 0, 161, 199);
  for (int y = 16; y <= 120; ++y) {
    int drawn = 0;
    for (int x = 150; x <= 170; ++x) drawn += pixel(x, y) == 1 ? 1 : 0;
    EXPECT_EQ(drawn, 1) << "row " << y;
  }
  // Level again at once: only the rows are set, the columns stay clipped.
  game.flight.rollAngle = 0.0f;
  horizonTick(game);
  expectEnds(159, 95, 161, 95);
  EXPECT_EQ(viewPixelsOfColour1(), (PixelSet{{159, 95}, {160, 95}, {161, 95}}));
}

TEST_F(Horizon, ATangentNearTheVerticalAfterAPitchWrapKeepsTheEndsOnTheScreen) {
  game.flight.horizonY = 401;
  game.flight.rollAngle = 1.5708f;  // half a turn less is just past the vertical
  horizonTick(game);
  EXPECT_EQ(game.flight.horizonY, -200);
  EXPECT_GT(std::fabs(game.flight.horizonSlope), 1000.0f);
  expectEnds(160, 199, 160, 0);
}

}  // namespace
}  // namespace vx
