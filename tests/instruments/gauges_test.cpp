// The airspeed, climb and heading gauges.

#include <gtest/gtest.h>

#include "game/panel.h"
#include "instruments/gauges.h"
#include "tests/support/cockpit_fixture.h"

namespace vx {
namespace {

using test::CockpitTest;

// Runs a gauge once per pass until it has refreshed once.
template <typename Gauge>
void refresh(Game& game, Gauge gauge, int period) {
  // A gauge counts its own passes and refreshes on the last of each period, so period must match
  // the gauge: 5 for airspeed and heading, 2 for the climb needle. A full period leaves the count
  // where it began, so calls can follow one another.
  for (int pass = 0; pass < period; ++pass) gauge(game);
}

TEST_F(CockpitTest, AirspeedFromThrottleAndPitch) {
  struct Case {
    int throttlePos, horizonY, airspeed;
  };
  // The expected speeds fit 2 * (305 - throttlePos) + 0.1 * (95 - horizonY), rounded and then held
  // within 1..100. Throttle 280 at row 195 gives 50 - 10 = 40; throttle 252 at row 95 gives 106,
  // held at 100. The rows close to a half pin down the precision of the arithmetic, so a change of
  // number type can break them.
  const Case cases[] = {
      {305, 95, 1},                                                     // 0 is held at 1
      {252, 95, 100},                                                   // 106 is held at 100
      {251, 95, 100},   {264, 95, 82}, {280, 195, 40}, {280, 100, 49},  // 49.4999999925
      {280, 90, 51},                    // 50.5000000075: the single-precision 0.1 tips it up
      {280, 70, 53},                    // 52.5000000373
      {280, 110, 48},                   // 48.4999999776
      {300, 105, 9},                    // 8.9999999851
      {305, 85, 1},     {305, 300, 1},  // far below 0
      {252, -200, 100},
  };
  for (const auto& c : cases) {
    game.flight.throttlePos = static_cast<std::int16_t>(c.throttlePos);
    game.flight.horizonY = static_cast<std::int16_t>(c.horizonY);
    refresh(game, updateAirspeedGauge, 5);
    EXPECT_EQ(game.flight.airspeed, c.airspeed) << c.throttlePos << ", " << c.horizonY;
  }
}

// Inputs changed between refreshes must not show early: 81 stands for four passes, then the fifth
// gives 2 * (305 - 280) = 50. The second round, to 2 * (305 - 270) = 70, shows that the count
// starts again after a refresh.
TEST_F(CockpitTest, AirspeedChangesOnlyOnEveryFifthPass) {
  game.flight.airspeed = 81;  // as the catapult leaves it
  game.flight.throttlePos = 280;
  for (int pass = 1; pass <= 4; ++pass) {
    updateAirspeedGauge(game);
    EXPECT_EQ(game.flight.airspeed, 81) << "pass " << pass;
  }
  updateAirspeedGauge(game);
  EXPECT_EQ(game.flight.airspeed, 50);
  game.flight.throttlePos = 270;
  for (int pass = 1; pass <= 4; ++pass) updateAirspeedGauge(game);
  EXPECT_EQ(game.flight.airspeed, 50);
  updateAirspeedGauge(game);
  EXPECT_EQ(game.flight.airspeed, 70);
}

// The airspeed is itself the row of the needle table, so throttle 280 selects row 50 and throttle
// 295 row 20. The tip of row 50 must vanish once row 20 is drawn.
TEST_F(CockpitTest, AirspeedNeedleReplacesTheOldOne) {
  const auto& table = game.tables.airspeedNeedleTable;
  game.flight.throttlePos = 280;  // row 50
  refresh(game, updateAirspeedGauge, 5);
  EXPECT_EQ(tipColour(table, 50), 3);
  game.flight.throttlePos = 295;  // row 20
  refresh(game, updateAirspeedGauge, 5);
  EXPECT_EQ(tipColour(table, 20), 3);
  EXPECT_TRUE(oldTipGone(table, 50, 20));
  EXPECT_EQ(pixel(20, 20), 3);  // the pivot
}

class ClimbNeedleTest : public CockpitTest {
 protected:
  ClimbNeedleTest() {
    // A light face, so that the needle, drawn in colour 0, shows.
    platform.fillBox(106, 175, 134, 199, 3);
    // Grabbed after the fill, because a redraw puts this block back on the screen. A face painted
    // on the screen alone would be lost at the first redraw.
    platform.grabBlock(106, 175, 134, 199, game.blocks.climbFaceBlock);
  }
  // Paints a mark on the face that only a redraw removes.
  void markFace() { platform.setPixel(107, 176, 1); }
  // The mark's colour 1 differs from both the face's 3 and the needle's 0, so it is still there
  // only if the face was not put back.
  bool redrawn() const { return pixel(107, 176) != 1; }
  int tip(int row) const { return tipColour(game.tables.climbNeedleTable, row); }
};

// The row becomes vsiIndex - climbSense, held within 8..28, so climbing lowers it. From row 27 a
// sense of -2 would give 29 and stops at 28. A needle already pressed against its stop is not
// redrawn, while a level sense at row 18 does redraw although the row stays the same.
TEST_F(ClimbNeedleTest, StepsAgainstTheClimbSenseBetweenItsStops) {
  struct Case {
    int vsiIndex, climbSense, after;
    bool redrawn;
  };
  const Case cases[] = {
      {18, 1, 17, true},
      {18, -1, 19, true},
      {18, 0, 18, true},  // level: redrawn where it is
      {28, -1, 28, false},
      {28, 1, 27, true},
      {8, 1, 8, false},
      {8, -1, 9, true},
      // Below airspeed 10 the sense is -2: two rows a step, held at the bottom stop.
      {18, -2, 20, true},
      {26, -2, 28, true},
      {27, -2, 28, true},
      {28, -2, 28, false},
  };
  for (const auto& c : cases) {
    game.flight.vsiIndex = static_cast<std::int16_t>(c.vsiIndex);
    game.flight.climbSense = static_cast<std::int16_t>(c.climbSense);
    markFace();
    refresh(game, updateClimbNeedle, 2);
    EXPECT_EQ(game.flight.vsiIndex, c.after) << c.vsiIndex << " by " << c.climbSense;
    EXPECT_EQ(redrawn(), c.redrawn) << c.vsiIndex << " by " << c.climbSense;
    // Without a redraw the screen still shows the needle of an earlier case, so its tip says
    // nothing about this row.
    if (c.redrawn) {
      EXPECT_EQ(tip(c.after), 0) << c.vsiIndex << " by " << c.climbSense;
    }
  }
}

TEST_F(ClimbNeedleTest, RefreshesOnEverySecondPass) {
  game.flight.climbSense = 1;
  updateClimbNeedle(game);
  EXPECT_EQ(game.flight.vsiIndex, 18);
  updateClimbNeedle(game);
  EXPECT_EQ(game.flight.vsiIndex, 17);
  EXPECT_EQ(tip(17), 0);
  // The last argument is the colour expected where the old tip was: this fixture's face is 3.
  EXPECT_TRUE(oldTipGone(game.tables.climbNeedleTable, 18, 17, 3));
}

// Sixty passes are 30 refreshes, more than either run needs: from row 18 at two rows a step the
// bottom stop comes after 5, and from 28 at one row a step the top stop after 20. The rest push
// against the stop, and the check on every pass catches even a brief overshoot.
TEST_F(ClimbNeedleTest, NeverLeavesRowsEightToTwentyEight) {
  game.flight.climbSense = -2;
  for (int pass = 0; pass < 60; ++pass) {
    updateClimbNeedle(game);
    ASSERT_LE(game.flight.vsiIndex, 28);
  }
  EXPECT_EQ(game.flight.vsiIndex, 28);
  game.flight.climbSense = 1;
  for (int pass = 0; pass < 60; ++pass) {
    updateClimbNeedle(game);
    ASSERT_GE(game.flight.vsiIndex, 8);
  }
  EXPECT_EQ(game.flight.vsiIndex, 8);
  game.flight.climbSense = 0;
  refresh(game, updateClimbNeedle, 2);
  EXPECT_EQ(game.flight.vsiIndex, 8) << "it does not return to level by itself";
}

class HeadingGaugeTest : public CockpitTest {
 protected:
  HeadingGaugeTest() {
    platform.drawBox(196, 167, 208, 173, 3);  // the read-out's frame
    platform.setPixel(206, 171, 2);           // a leftover inside it
    platform.setPixel(210, 170, 1);           // outside it
  }
};

// Rows run 1..68 and wrap both ways. Degrees are row * 360 / 68 to the nearest whole number,
// except that row 1 reads 0: row 18 gives 95.29, so 95. The stored text has a leading blank,
// whereas the drawn read-out is padded with zeros to three digits.
TEST_F(HeadingGaugeTest, StepsByTheTurnAndReadsThreeDigits) {
  struct Case {
    int headingIndex, turnDir, after, degrees;
    const char* text;
    const char* readout;
  };
  const Case cases[] = {
      {68, 1, 1, 0, " 0", "000"},  // past the last row to the first; 5 reads 0
      {1, -1, 68, 360, " 360", "360"}, {1, 1, 2, 11, " 11", "011"},
      {17, 1, 18, 95, " 95", "095"},   {19, -1, 18, 95, " 95", "095"},
      {34, 1, 35, 185, " 185", "185"}, {52, 0, 52, 275, " 275", "275"},  // no turn: redrawn unchanged
      {1, 0, 1, 0, " 0", "000"},
  };
  for (const auto& c : cases) {
    game.flight.headingIndex = static_cast<std::int16_t>(c.headingIndex);
    game.flight.turnDir = static_cast<std::int16_t>(c.turnDir);
    refresh(game, updateHeadingGauge, 5);
    EXPECT_EQ(game.flight.headingIndex, c.after) << c.headingIndex << " by " << c.turnDir;
    EXPECT_EQ(game.flight.headingDeg, c.degrees) << c.headingIndex << " by " << c.turnDir;
    EXPECT_EQ(game.gauges.headingText, c.text);
    EXPECT_EQ(readoutAt(panel::kHeading, 3), c.readout) << c.headingIndex << " by " << c.turnDir;
    EXPECT_EQ(countColour(197, 168, 207, 172, 2), 0) << "the read-out was not cleared";
    EXPECT_EQ(pixel(210, 170), 1) << "the clearing fill left the frame";
  }
}

// Starting from -1 lets row 1 pass with its reading of 0. That row needs the wider tolerance
// because 360 / 68 is 5.29; the others must be within half a degree. No turn keeps the gauge on
// the row just set.
TEST_F(HeadingGaugeTest, DegreesRiseWithTheRowsToAFullCircle) {
  int previous = -1;
  for (int row = 1; row <= 68; ++row) {
    game.flight.headingIndex = static_cast<std::int16_t>(row);
    game.flight.turnDir = 0;
    refresh(game, updateHeadingGauge, 5);
    const int degrees = game.flight.headingDeg;
    EXPECT_GT(degrees, previous) << "row " << row;
    EXPECT_NEAR(degrees, row * 360.0 / 68.0, row == 1 ? 5.3 : 0.5) << "row " << row;
    previous = degrees;
  }
  EXPECT_EQ(previous, 360);
}

TEST_F(HeadingGaugeTest, RefreshesOnEveryFifthPassAndMovesTheNeedle) {
  game.flight.turnDir = 1;
  refresh(game, updateHeadingGauge, 5);
  ASSERT_EQ(game.flight.headingIndex, 2);
  for (int pass = 1; pass <= 4; ++pass) updateHeadingGauge(game);
  EXPECT_EQ(game.flight.headingIndex, 2);
  // The index jumps while the needle on the screen is still that of row 2. The fifth pass steps 17
  // to 18 and must remove the old needle even though the index no longer names its row.
  game.flight.headingIndex = 17;
  updateHeadingGauge(game);
  EXPECT_EQ(game.flight.headingIndex, 18);
  const auto& table = game.tables.headingNeedleTable;
  EXPECT_EQ(tipColour(table, 18), 3);  // (215, 187)
  EXPECT_TRUE(oldTipGone(table, 2, 18));
}

}  // namespace
}  // namespace vx
