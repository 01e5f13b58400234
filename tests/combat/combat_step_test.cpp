// The combat step: the combat clock and its time limit, the gunsight, the
// enemy's marker on the scope with its wrap round the sides, and the lock.
#include <gtest/gtest.h>

#include <cstdint>

#include "combat/combat.h"
#include "game/panel.h"
#include "game/transfers.h"
#include "tests/combat/combat_fixture.h"

namespace vx {
namespace {

// Runs single combat steps on a hand-placed enemy and checks the clock, the scope marker and the
// lock after each. The constructor switches combat on with the sky still empty, so a test that
// needs an enemy clears enemyHidden itself. The defeat arrives as a DebriefingTransfer thrown out
// of combatStep, which stepsUntilDefeat turns into a step number. Marker, lock and clock carry
// over from step to step, so the tests that loop over cases reset what the previous case left
// behind.
class CombatStepTest : public test::CombatTest {
 protected:
  CombatStepTest() { toggleCombatMode(game); }
  // Runs `count` combat steps; how many ran before the defeat, or -1 for none.
  int stepsUntilDefeat(int count) {
    // Counting from 1 includes the step that throws: a limit of 3000 reached from zero returns
    // 3000.
    for (int i = 1; i <= count; ++i) {
      try {
        combatStep(game);
      } catch (const DebriefingTransfer&) {
        return i;
      }
    }
    return -1;
  }
  void placeEnemy(int x, int y) {
    game.combat.enemyX = static_cast<std::int16_t>(x);
    game.combat.enemyY = static_cast<std::int16_t>(y);
  }
};

TEST_F(CombatStepTest, TheEnemyWinsWhenTheClockReachesTheSkillsLimit) {
  struct Case {
    int skill;
    int defeatTick;
  };
  // These limits are 3000 ticks for each level below ten: skill 9 gives 1 * 3000, skill 5 gives 5
  // * 3000 and skill 1 gives 9 * 3000.
  for (const Case c : {Case{9, 3000}, Case{5, 15000}, Case{1, 27000}}) {
    // The case before left the clock standing at its own limit.
    game.combat.combatTimer = 0;
    game.flight.skillLevel = static_cast<std::int16_t>(c.skill);
    EXPECT_EQ(stepsUntilDefeat(c.defeatTick), c.defeatTick) << "skill " << c.skill;
    EXPECT_EQ(game.combat.combatTimer, c.defeatTick);
  }
}

TEST_F(CombatStepTest, TheClockCountsAnEmptySkyAndOnlyAKillResetsIt) {
  game.flight.skillLevel = 9;
  ASSERT_EQ(game.flight.enemyHidden, 1);
  EXPECT_EQ(stepsUntilDefeat(1500), -1);
  toggleCombatMode(game);  // off and on again: the count goes on
  toggleCombatMode(game);
  EXPECT_EQ(game.combat.combatTimer, 1500);
  // 1500 kept ticks and 1500 new ones make the 3000 of skill 9.
  EXPECT_EQ(stepsUntilDefeat(1500), 1500);

  game.combat.combatTimer = 0;
  EXPECT_EQ(stepsUntilDefeat(2999), -1);
  enemyShotDown(game);
  EXPECT_EQ(game.combat.combatTimer, 0);
  // Another 2999 steps without defeat show that the kill gave back the whole limit; the single
  // step after them uses it up.
  EXPECT_EQ(stepsUntilDefeat(2999), -1);
  EXPECT_EQ(stepsUntilDefeat(1), 1);
}

TEST_F(CombatStepTest, TheGunsightLeavesItsMiddleFree) {
  combatStep(game);
  // Both ends of each arm are sampled, and below them the free pixels of the middle and column
  // 154, just past the left arm.
  for (int x : {155, 158, 162, 165}) EXPECT_EQ(pixel(x, 95), 2) << x;
  for (int y : {90, 93, 97, 100}) EXPECT_EQ(pixel(160, y), 2) << y;
  for (const auto& [x, y] : {std::pair{160, 95}, {159, 95}, {161, 95}, {160, 94}, {160, 96}, {154, 95}})
    EXPECT_EQ(pixel(x, y), 0) << x << "," << y;
}

TEST_F(CombatStepTest, WithTheSkyEmptyTheMarkerStaysAway) {
  // With an enemy in the sky, this place would move the marker well to the right of the centre.
  placeEnemy(600, 88);
  combatStep(game);
  EXPECT_EQ(game.combat.scopeMarkerX, 189);
  EXPECT_EQ(pixel(panel::kMapCentreX, panel::kMapCentreY), 1) << "the scope's centre cross, no marker";
}

TEST_F(CombatStepTest, TheMarkerShowsTheEnemyOnTheScope) {
  game.flight.enemyHidden = 0;
  placeEnemy(150, 88);
  combatStep(game);
  EXPECT_EQ(game.combat.scopeMarkerX, 189);
  EXPECT_EQ(game.combat.scopeMarkerY, 146);
  // The marker is 2 by 2 pixels, so a count of 4 means that all of it is there.
  EXPECT_EQ(countColour(189, 146, 190, 147, 2), 4);

  // One scope column stands for 20 screen columns and one scope row for 10 rows: (250 - 150) / 20
  // = 5 and (138 - 88) / 10 = 5.
  placeEnemy(250, 138);  // 5 columns and 5 rows on
  combatStep(game);
  EXPECT_EQ(game.combat.scopeMarkerX, 194);
  EXPECT_EQ(game.combat.scopeMarkerY, 151);
  EXPECT_EQ(countColour(194, 151, 195, 152, 2), 4);
  // The scope under the old place is back: the centre cross.
  EXPECT_EQ(pixel(panel::kMapCentreX, panel::kMapCentreY), 1);
  // This pixel and the one below the centre are arms of the cross that the old marker had covered.
  EXPECT_EQ(pixel(190, 146), 1);
  EXPECT_EQ(pixel(189, 147), 1);
  EXPECT_EQ(countColour(panel::kMapWindow, 2), 4) << "one marker on the scope";
}

TEST_F(CombatStepTest, TheMarkerIsClampedAndItsLastColumnWrapsTheEnemy) {
  game.flight.enemyHidden = 0;
  struct Case {
    int enemyX, enemyY;
    int markerX, markerY;
    int offsetAfterNextStep;  // 0: the offset stays as it was
  };
  // The column is 189 + (enemyX - 150) / 20, so -510 gives 156. Columns below 157 become 159 and
  // those above 219 become 217, while rows are held to 129 to 162. A wrapped enemy does not bounce
  // straight back: offset 710 answers to column 217 and -450 to 159 when horizonX1 is 0, and
  // neither of those wraps.
  const Case cases[] = {
      {-510, 88, 159, 146, 0},    // column 156 becomes 159, which does not wrap
      {-490, 88, 157, 146, 710},  // 157 stays and sends the enemy far to the right
      {-470, 88, 158, 146, 710}, {-450, 88, 159, 146, 0},   {710, 88, 217, 146, 0},
      {730, 88, 218, 146, -450}, {750, 88, 219, 146, -450},  // 219 stays and sends the enemy far to the left
      {770, 88, 217, 146, 0},                                // 220 becomes 217, which does not wrap
      {32767, 88, 217, 146, 0},  {150, -300, 189, 129, 0},  {150, 500, 189, 162, 0},
  };
  for (const Case& c : cases) {
    game.combat.enemyOffsetX = 0;
    // The wrap looks at the column left by the step before, so the last case's marker would
    // otherwise wrap this enemy in its first step.
    game.combat.scopeMarkerX = 189;
    placeEnemy(c.enemyX, c.enemyY);
    combatStep(game);
    EXPECT_EQ(game.combat.scopeMarkerX, c.markerX) << c.enemyX;
    EXPECT_EQ(game.combat.scopeMarkerY, c.markerY) << c.enemyY;
    EXPECT_EQ(game.combat.enemyOffsetX, 0) << "the wrap tests the previous column";
    combatStep(game);
    EXPECT_EQ(game.combat.enemyOffsetX, c.offsetAfterNextStep) << c.enemyX;
  }
}

TEST_F(CombatStepTest, TheEnemyLocksOnlyInTheWindowAroundTheSight) {
  game.flight.enemyHidden = 0;
  game.flight.soundOn = 1;
  struct Case {
    int x, y;
    bool locks;
  };
  // The window is columns 150 to 152 and rows 87 to 90. The failing cases each lie one pixel
  // outside one of its sides.
  const Case cases[] = {{150, 88, true},  {152, 87, true},  {151, 90, true},  {150, 87, true},
                        {153, 88, false}, {149, 88, false}, {150, 91, false}, {150, 86, false}};
  for (const Case& c : cases) {
    game.combat.targetLocked = 0;
    game.combat.missileMode = 1;
    // Banked beforehand, so that the levelling done by a lock can be seen.
    game.combat.enemyAttitude = 1;
    // A lamp lit by an earlier case would spoil the cases that must not lock.
    setLockLampDark();
    backend.tones.clear();
    placeEnemy(c.x, c.y);
    combatStep(game);
    EXPECT_EQ(game.combat.targetLocked, c.locks ? 1 : 0) << c.x << "," << c.y;
    EXPECT_EQ(pixel(panel::kLockLamp.x, panel::kLockLamp.y), c.locks ? 2 : 0) << "the lamp";
    if (c.locks) {
      EXPECT_EQ(game.combat.enemyX, 151);
      EXPECT_EQ(game.combat.enemyY, 88);
      EXPECT_EQ(game.combat.enemyAttitude, 0);
      EXPECT_EQ(backend.tones, std::vector<int>{500});
    } else {
      EXPECT_EQ(game.combat.enemyX, c.x);
      EXPECT_TRUE(backend.tones.empty());
    }
  }
}

TEST_F(CombatStepTest, NothingLocksWithoutMissileModeAndTheAimingCircleShowsWithIt) {
  game.flight.enemyHidden = 0;
  // Exactly where a lock holds the enemy, so the missing missile mode is the only thing that
  // prevents one.
  placeEnemy(151, 88);
  combatStep(game);
  EXPECT_EQ(game.combat.targetLocked, 0);
  EXPECT_EQ(pixel(166, 95), 0) << "no aiming circle";
  game.combat.missileMode = 1;
  combatStep(game);
  EXPECT_EQ(game.combat.targetLocked, 1);
  // The circle reaches 6 columns to each side but only 5 rows up and down, where it meets the ends
  // of the sight. The two side points are the ones that prove it.
  for (const auto& [x, y] : {std::pair{166, 95}, {154, 95}, {160, 90}, {160, 100}})
    EXPECT_EQ(pixel(x, y), 2) << "the circle of radius 6 at " << x << "," << y;
}

TEST_F(CombatStepTest, ALockErasesThePictureWhereItWasDrawn) {
  game.flight.enemyHidden = 0;
  game.combat.missileMode = 1;
  drawEnemy(memory(), 100, 60, 1);
  // The erase goes by the last drawn place and not by enemyX and enemyY, so it has to be recorded
  // for a picture drawn by hand.
  game.combat.enemyDrawnX = 100;
  game.combat.enemyDrawnY = 60;
  ASSERT_GT(countColour(100, 60, 123, 76, 3), 0);
  placeEnemy(150, 88);
  combatStep(game);
  ASSERT_EQ(game.combat.targetLocked, 1);
  EXPECT_EQ(countColour(100, 60, 123, 76, 3), 0);
}

}  // namespace
}  // namespace vx
