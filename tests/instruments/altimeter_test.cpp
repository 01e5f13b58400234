// The altimeter: needle wraps, the ten-thousands digit, and the touchdown.

#include <gtest/gtest.h>

#include "game/panel.h"
#include "instruments/altimeter.h"
#include "tests/support/cockpit_fixture.h"

namespace vx {
namespace {

class AltimeterTest : public test::CockpitTest {
 protected:
  AltimeterTest() {
    // Gear up: when the touchdown comes, it ends at once in a crash.
    game.flight.gearUp = 1;
    // The digit's window on the face, so that a changed digit shows.
    platform.drawBox(302, 15, 308, 21, 2);
    grabFace(panel::kAltimeterFace, game.blocks.altimeterFaceBlock);
  }

  // One altimeter step (two passes) by `climbSense`; true when it reached the
  // deck (only the second pass of a step moves the needles).
  bool step(int climbSense) {
    game.flight.climbSense = static_cast<std::int16_t>(climbSense);
    const bool first = stepAltimeter(game);
    return stepAltimeter(game) || first;
  }

  // Descends from where the needles are; the descending step that started
  // the touchdown, or 0 when none came within `limit` steps.
  int descentToTouchdown(int limit) {
    for (int k = 1; k <= limit; ++k)
      if (step(-1)) return k;
    return 0;
  }

  void markFace() { platform.setPixel(282, 38, 1); }
  bool redrawn() const { return pixel(282, 38) != 1; }
  int fine() const { return game.flight.altFineIndex; }
  int coarse() const { return game.flight.altCoarseIndex; }
  int digit() const { return game.flight.altTenThousands; }
};

TEST_F(AltimeterTest, StepsOnEverySecondPassAndDrawsBothNeedles) {
  game.flight.climbSense = 1;
  markFace();
  EXPECT_FALSE(stepAltimeter(game));
  EXPECT_EQ(fine(), 2);
  EXPECT_FALSE(redrawn());
  EXPECT_FALSE(stepAltimeter(game));
  EXPECT_EQ(fine(), 3);
  EXPECT_TRUE(redrawn());
  const auto& longNeedle = game.tables.altLongNeedleTable;
  const auto& shortNeedle = game.tables.altShortNeedleTable;
  EXPECT_EQ(pixel(longNeedle.x2[3], longNeedle.y2[3]), 3);
  EXPECT_EQ(pixel(shortNeedle.x2[1], shortNeedle.y2[1]), 3);
}

TEST_F(AltimeterTest, LevelFlightRedrawsTheNeedlesUnchanged) {
  game.flight.altFineIndex = 40;
  game.flight.altCoarseIndex = 30;
  markFace();
  EXPECT_FALSE(step(0));
  EXPECT_EQ(fine(), 40);
  EXPECT_EQ(coarse(), 30);
  EXPECT_TRUE(redrawn());
}

TEST_F(AltimeterTest, LongNeedleShowsRowOneOnlyOnTheWayUp) {
  game.flight.altFineIndex = 102;
  game.flight.altCoarseIndex = 50;
  step(1);
  EXPECT_EQ(fine(), 1);
  for (int i = 0; i < 8; ++i) step(1);
  EXPECT_EQ(fine(), 9);
  EXPECT_EQ(coarse(), 50);
  step(1);
  EXPECT_EQ(fine(), 10);
  EXPECT_EQ(coarse(), 51);  // a row of the short needle for every ten of the long one

  game.flight.altFineIndex = 3;
  step(-1);
  EXPECT_EQ(fine(), 2);
  step(-1);
  EXPECT_EQ(fine(), 102);  // from row 2 straight to row 102
}

TEST_F(AltimeterTest, ShortNeedleTurnsTheDigit) {
  struct Case {
    int fineBefore, coarseBefore, digitBefore, climbSense;
    int coarseAfter, digitAfter;
  };
  const Case cases[] = {
      {9, 101, 0, 1, 1, 1},                            // over the top: the digit rises
      {9, 101, 8, 1, 1, 9},   {9, 101, 9, 1, 1, 9},    // 9 stays; the needles turn on
      {9, 100, 0, 1, 101, 0},                          // row 101 itself points up and is shown
      {11, 3, 2, -1, 101, 1},                          // down to row 2: straight to 101, the digit falls
      {11, 3, 0, -1, 101, 0},                          // the digit stays at 0
      {11, 4, 3, -1, 3, 3},   {12, 3, 1, -2, 101, 0},  // two rows a step, landing on a multiple of ten
      {13, 3, 1, -2, 3, 1},                            // two rows a step, passing it
  };
  for (const auto& c : cases) {
    game.flight.altFineIndex = static_cast<std::int16_t>(c.fineBefore);
    game.flight.altCoarseIndex = static_cast<std::int16_t>(c.coarseBefore);
    game.flight.altTenThousands = static_cast<std::int16_t>(c.digitBefore);
    ASSERT_FALSE(step(c.climbSense));
    EXPECT_EQ(coarse(), c.coarseAfter) << c.fineBefore << "/" << c.coarseBefore << "/" << c.digitBefore;
    EXPECT_EQ(digit(), c.digitAfter) << c.fineBefore << "/" << c.coarseBefore << "/" << c.digitBefore;
  }
}

TEST_F(AltimeterTest, ANewDigitIsWrittenIntoTheFace) {
  game.flight.altFineIndex = 9;
  game.flight.altCoarseIndex = 101;
  step(1);
  ASSERT_EQ(digit(), 1);
  EXPECT_EQ(readoutAt(panel::kAltimeterDigitX, panel::kAltimeterDigitY, 1), "1");
  // Later redraws put back the face with the new digit in it.
  step(1);
  step(1);
  EXPECT_EQ(readoutAt(panel::kAltimeterDigitX, panel::kAltimeterDigitY, 1), "1");
  game.flight.altFineIndex = 11;
  game.flight.altCoarseIndex = 3;
  step(-1);
  ASSERT_EQ(digit(), 0);
  EXPECT_EQ(readoutAt(panel::kAltimeterDigitX, panel::kAltimeterDigitY, 1), "0");
  step(-1);
  EXPECT_EQ(readoutAt(panel::kAltimeterDigitX, panel::kAltimeterDigitY, 1), "0");
}

TEST_F(AltimeterTest, DrawingPutsAShortNeedleOffItsDialBackToRowOne) {
  for (int row : {0, -3, 102, 500}) {
    game.flight.altCoarseIndex = static_cast<std::int16_t>(row);
    drawAltimeter(game);
    EXPECT_EQ(coarse(), 1) << row;
  }
  game.flight.altCoarseIndex = 101;
  drawAltimeter(game);
  EXPECT_EQ(coarse(), 101);
}

TEST_F(AltimeterTest, TouchdownNeedsTheDeckRowGoingDownNearTheTopOfTheFirstTurn) {
  struct Case {
    int fineBefore, coarseBefore, digitBefore, climbSense;
    bool touchdown;
  };
  const Case cases[] = {
      {3, 95, 0, -1, true},  {3, 101, 0, -1, true},  {3, 94, 0, -1, false}, {3, 95, 1, -1, false},  // a turn higher
      {1, 100, 0, 1, false},  // row 2 on the way up
      {4, 100, 0, -2, true}, {3, 100, 0, -2, false}, {2, 100, 0, 0, false},
  };
  for (const auto& c : cases) {
    game.flight.altFineIndex = static_cast<std::int16_t>(c.fineBefore);
    game.flight.altCoarseIndex = static_cast<std::int16_t>(c.coarseBefore);
    game.flight.altTenThousands = static_cast<std::int16_t>(c.digitBefore);
    markFace();
    const bool started = step(c.climbSense);
    EXPECT_EQ(started, c.touchdown) << c.fineBefore << "/" << c.coarseBefore << "/" << c.digitBefore << " by "
                                    << c.climbSense;
    if (started) {
      // Nothing after the test runs: no wrap, no short-needle step, no redraw.
      EXPECT_EQ(fine(), 2);
      EXPECT_EQ(coarse(), c.coarseBefore);
      EXPECT_FALSE(redrawn());
    }
  }
}

TEST_F(AltimeterTest, AClimbOfNStepsTouchesDownOnTheNthStepDown) {
  for (int n : {2, 3, 9, 10, 15, 50, 95, 101}) {
    game.flight.altFineIndex = 2;
    game.flight.altCoarseIndex = 1;
    game.flight.altTenThousands = 0;
    for (int i = 0; i < n; ++i) ASSERT_FALSE(step(1));
    EXPECT_EQ(descentToTouchdown(3000), n) << "climbed " << n;
    EXPECT_EQ(fine(), 2);
  }
}

TEST_F(AltimeterTest, FifteenUpThenTheFifteenthDown) {
  for (int i = 0; i < 15; ++i) step(1);
  EXPECT_EQ(fine(), 17);
  EXPECT_EQ(coarse(), 2);
  for (int k = 1; k < 15; ++k) ASSERT_FALSE(step(-1)) << "down step " << k;
  EXPECT_TRUE(step(-1));
}

TEST_F(AltimeterTest, FromTheDeckHeightADescentGoesOnceAboutTheDial) {
  EXPECT_EQ(descentToTouchdown(3000), 1010);
  game.flight.altFineIndex = 2;
  game.flight.altCoarseIndex = 1;
  step(1);
  EXPECT_EQ(descentToTouchdown(3000), 1011);
}

TEST_F(AltimeterTest, TopOfTheFirstTurnOfTheShortNeedleCountsAsTheDeck) {
  for (int i = 0; i < 1021; ++i) ASSERT_FALSE(step(1));
  EXPECT_EQ(digit(), 0);
  EXPECT_TRUE(step(-1));
}

TEST_F(AltimeterTest, AboveTheFirstTurnTheDeckRowPassesBy) {
  game.flight.altFineIndex = 3;
  game.flight.altCoarseIndex = 99;
  game.flight.altTenThousands = 1;
  EXPECT_FALSE(step(-1));
  EXPECT_EQ(fine(), 2);
  EXPECT_FALSE(step(-1));
  EXPECT_EQ(fine(), 102);
}

}  // namespace
}  // namespace vx
