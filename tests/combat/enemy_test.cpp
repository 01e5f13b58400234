// The enemy step: when it moves, its jink and drift, the edge rule, the
// picture chosen by the drift, the locked enemy, the target box, and the
// position kept within 16 bits and on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <tuple>

#include "combat/combat.h"
#include "machine/random_source.h"
#include "tests/combat/combat_fixture.h"

namespace vx {
namespace {

class EnemyStepTest : public test::CombatTest {
 protected:
  EnemyStepTest() {
    enterCombatWithEnemy();
    game.flight.pitchTickCount = 1;  // the tick of a pitch step
    game.flight.frameCount = 1;      // no new jink
    game.flight.horizonX1 = 0;
    game.flight.horizonY = 95;
  }
  CombatState& c = game.combat;
};

TEST_F(EnemyStepTest, InLevelFlightTheEnemyDriftsThreeColumnsAStep) {
  c.enemyOffsetX = 40;
  c.enemyOffsetY = -30;
  c.enemyX = 40;
  for (int step = 1; step <= 5; ++step) {
    enemyStep(game);
    EXPECT_EQ(c.enemyOffsetX, 40 + 3 * step);
    EXPECT_EQ(c.enemyX, 40 + 3 * step);
    EXPECT_EQ(c.enemyOffsetY, -30);
    EXPECT_EQ(c.enemyY, 65);
  }
}

TEST_F(EnemyStepTest, TheDriftFollowsTheBankTheJinkAndTheStick) {
  struct Case {
    float rollAngle;
    int jink;
    int stickY;
    int offsetX, x;  // after one step from offset 100, horizonX1 10
    int offsetY;     // after one step from -20
  };
  const Case cases[] = {
      {0.0f, 0, 188, 103, 113, -20},  {1.0f, 0, 188, 102, 112, -20},  // banked left: still to the right, less
      {4.0f, 0, 188, 99, 109, -20},                                   // banked right: to the left
      {0.0f, 1, 188, 104, 115, -19},  // the jink moves it once in the offset, once more on the screen
      {0.0f, -1, 188, 102, 111, -21}, {0.0f, 0, 193, 103, 113, -15},  // stick back
      {0.0f, 0, 180, 103, 113, -28},  {0.0f, 0, 170, 103, 113, -38},
  };
  for (const Case& k : cases) {
    c.enemyOffsetX = 100;
    c.enemyOffsetY = -20;
    c.enemyJink = static_cast<std::int16_t>(k.jink);
    game.flight.rollAngle = k.rollAngle;
    game.flight.stickY = static_cast<std::int16_t>(k.stickY);
    game.flight.horizonX1 = 10;
    enemyStep(game);
    EXPECT_EQ(c.enemyOffsetX, k.offsetX) << k.rollAngle << " " << k.jink;
    EXPECT_EQ(c.enemyX, k.x) << k.rollAngle << " " << k.jink;
    EXPECT_EQ(c.enemyOffsetY, k.offsetY) << k.stickY;
    EXPECT_EQ(c.enemyY, k.offsetY + 95);
  }
}

TEST_F(EnemyStepTest, TheRowOffsetStaysWithinFortyRowsAboveTheHorizon) {
  for (const auto& [stick, start, expected] : {std::tuple{170, -30, -40}, {170, -40, -40}, {200, -5, 0}, {200, 0, 0}}) {
    c.enemyOffsetY = static_cast<std::int16_t>(start);
    game.flight.stickY = static_cast<std::int16_t>(stick);
    enemyStep(game);
    EXPECT_EQ(c.enemyOffsetY, expected) << stick << " " << start;
  }
}

TEST_F(EnemyStepTest, TheEnemyMovesOnlyInThePitchStepsTick) {
  c.enemyOffsetX = 50;
  c.enemyX = 50;
  game.flight.pitchTickCount = 2;
  enemyStep(game);
  EXPECT_EQ(c.enemyOffsetX, 50);
  EXPECT_EQ(c.enemyDrawnX, 0) << "not drawn either";
  game.flight.pitchTickCount = 1;
  enemyStep(game);
  EXPECT_EQ(c.enemyOffsetX, 53);
}

TEST_F(EnemyStepTest, ANewJinkIsDrawnOnlyInPassesThatAreMultiplesOfTwenty) {
  c.enemyJink = 7;  // no jink value: shows whether one was drawn
  for (int frame : {1, 19, 21, 39, 55}) {
    game.flight.frameCount = static_cast<std::int16_t>(frame);
    enemyStep(game);
    EXPECT_EQ(c.enemyJink, 7) << frame;
  }
  // In such a pass every step draws one, from the run's random numbers.
  platform.seedRandom(1234);
  RandomSource expected;
  expected.seed(1234);
  for (int frame : {20, 20, 20, 40, 0}) {
    game.flight.frameCount = static_cast<std::int16_t>(frame);
    c.enemyX = 100;
    enemyStep(game);
    const int jink = 1 - static_cast<int>(std::floor(expected.next() * 3.0f));
    EXPECT_EQ(c.enemyJink, jink) << frame;
  }
}

TEST_F(EnemyStepTest, AnEnemyBeyondTheEdgeIsMovedButNotDrawn) {
  blankScreen();
  // A picture drawn earlier at (100, 60) stands for the last drawn place.
  drawEnemy(memory(), 100, 60, 0);
  c.enemyDrawnX = 100;
  c.enemyDrawnY = 60;
  for (const int edge : {296, 4}) {
    c.enemyX = static_cast<std::int16_t>(edge);
    c.enemyOffsetX = static_cast<std::int16_t>(edge);
    enemyStep(game);
    EXPECT_EQ(c.enemyX, edge + 3) << edge;
    EXPECT_EQ(c.enemyDrawnX, 100) << "the old place is kept for the next erase";
    EXPECT_EQ(c.enemyDrawnY, 60);
    EXPECT_EQ(countColour(0, 0, 319, 199, 3), 0) << "erased at the old place, drawn nowhere";
  }
  // One at 295 is drawn at its new place, even beyond 295.
  c.enemyX = 295;
  c.enemyOffsetX = 295;
  c.enemyOffsetY = -40;
  enemyStep(game);
  EXPECT_EQ(c.enemyX, 298);
  EXPECT_EQ(c.enemyDrawnX, 298);
  EXPECT_GT(countColour(296, 55, 319, 71, 3), 0);
}

TEST_F(EnemyStepTest, ThePictureShowsWhichWayTheEnemyDrifted) {
  struct Case {
    int drawnX;
    int attitude;
  };
  // The enemy moves from offset 100 to 103 (column 103).
  for (const Case k : {Case{99, 1}, Case{100, 0}, Case{106, 0}, Case{107, -1}}) {
    c.enemyOffsetX = 100;
    c.enemyX = 100;
    c.enemyDrawnX = static_cast<std::int16_t>(k.drawnX);
    enemyStep(game);
    EXPECT_EQ(c.enemyAttitude, k.attitude) << k.drawnX;
  }
}

TEST_F(EnemyStepTest, ALockedEnemyIsDrawnLevelAroundTheSightAndNotMoved) {
  blankScreen();
  c.targetLocked = 1;
  c.enemyX = 151;
  c.enemyY = 88;
  c.enemyOffsetX = 500;
  c.enemyAttitude = 0;
  game.flight.frameCount = 20;
  c.enemyJink = 7;
  for (int step = 0; step < 3; ++step) enemyStep(game);
  EXPECT_EQ(c.enemyX, 151);
  EXPECT_EQ(c.enemyY, 88);
  EXPECT_EQ(c.enemyOffsetX, 500);
  EXPECT_EQ(c.enemyJink, 7);
  int minX = 999, maxX = -1, minY = 999, maxY = -1;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x)
      if (pixel(x, y) == 3) {
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
      }
  EXPECT_EQ(minX, 148);
  EXPECT_EQ(maxX, 171);
  EXPECT_EQ(minY, 92);
  EXPECT_EQ(maxY, 97);
}

TEST_F(EnemyStepTest, InMissileModeABoxFollowsTheEnemy) {
  blankScreen();
  c.missileMode = 1;
  c.enemyOffsetX = 97;
  c.enemyX = 97;
  c.enemyDrawnX = 97;
  c.enemyOffsetY = -35;  // row 60
  enemyStep(game);
  ASSERT_EQ(c.enemyAttitude, 0);
  EXPECT_EQ(c.targetBoxShift, 2);
  // The box's corners at (102, 60) and (117, 75); the picture at rows 64..69.
  for (const auto& [x, y] : {std::pair{102, 60}, {117, 60}, {102, 75}, {117, 75}, {110, 60}, {102, 70}})
    EXPECT_EQ(pixel(x, y), 2) << x << "," << y;
  EXPECT_EQ(pixel(101, 60), 0);
  EXPECT_EQ(pixel(118, 75), 0);

  // A banked picture has its box unshifted; the erase takes the old box too.
  c.enemyDrawnX = 50;
  enemyStep(game);
  ASSERT_EQ(c.enemyAttitude, 1);
  EXPECT_EQ(c.targetBoxShift, 0);
  EXPECT_EQ(pixel(103, 60), 2);
  EXPECT_EQ(pixel(118, 75), 2);
  EXPECT_EQ(pixel(102, 60), 0) << "the old box is gone with the erase";
}

TEST_F(EnemyStepTest, AFarEnemysSumsSaturateInsteadOfWrappingRound) {
  struct Case {
    int offsetX, horizonX1;
    int offsetAfter, xAfter;
  };
  const Case cases[] = {
      {32000, 20000, 32003, 32767},
      {32766, 0, 32767, 32767},
      {32767, -20000, 32767, 12767},
      {-32000, -20000, -31997, -32768},
  };
  for (const Case& k : cases) {
    c.enemyOffsetX = static_cast<std::int16_t>(k.offsetX);
    game.flight.horizonX1 = static_cast<std::int16_t>(k.horizonX1);
    c.enemyX = 3000;  // beyond the edge: moved, not drawn
    enemyStep(game);
    EXPECT_EQ(c.enemyOffsetX, k.offsetAfter) << k.offsetX << " + " << k.horizonX1;
    EXPECT_EQ(c.enemyX, k.xAfter) << k.offsetX << " + " << k.horizonX1;
  }
}

TEST_F(EnemyStepTest, AnEnemyFarOffTheScreenWritesNothing) {
  struct Place {
    int x, y;
  };
  // Far above, below, left and right, and just past each edge.
  const Place places[] = {{150, -20000}, {150, 20000}, {-20000, 88}, {20000, 88},      {150, -17},
                          {150, 200},    {-24, 88},    {320, 88},    {-32768, -32768}, {32767, 32767}};
  for (const Place p : places) {
    const DisplayMemory before = memory();
    c.targetLocked = 1;  // drawn where it stands, not moved
    c.enemyX = static_cast<std::int16_t>(p.x);
    c.enemyY = static_cast<std::int16_t>(p.y);
    for (const int attitude : {-1, 0, 1}) {
      c.enemyAttitude = static_cast<std::int16_t>(attitude);
      c.missileMode = 1;
      enemyStep(game);
      eraseEnemy(memory(), c.enemyDrawnX, c.enemyDrawnY);
    }
    EXPECT_TRUE(memory() == before) << p.x << "," << p.y;
  }
}

}  // namespace
}  // namespace vx
