// Keys C and S: the radar scope in place of the map and back, and sidewinder
// aiming.
#include <gtest/gtest.h>

#include <cstdint>

#include "carrier/carrier.h"
#include "combat/combat.h"
#include "flight/loop/main_loop.h"
#include "game/panel.h"
#include "game/transfers.h"
#include "tests/combat/combat_fixture.h"

namespace vx {
namespace {

// Drives the combat and aiming toggles directly, and in the last test through typed keys and whole
// passes. toggleCombatMode flips the mode, so one call puts the scope over the map and a second
// brings the map back. lockInCombat takes a test from the map to a locked enemy, and the tests
// then follow what outlives a switch-off or a landing: the lock does, while the enemy is hidden.
// Where both steps run, combatStep comes before enemyStep, because the lock settles the place at
// which the picture is then drawn.
class CombatModeTest : public test::CombatTest {
 protected:
  // Colour-1 runs along row y of the scope, from column x1 to x2.
  int runsOfColourOne(int y, int x1, int x2) const {
    int runs = 0;
    // A run is counted at its first pixel, so a line several pixels wide counts once. A run
    // already under way at x1 - 1 is not counted.
    for (int x = x1; x <= x2; ++x) runs += pixel(x, y) == 1 && pixel(x - 1, y) != 1 ? 1 : 0;
    return runs;
  }
  // Combat mode on and the enemy locked from (x, y).
  void lockInCombat(int x, int y) {
    // This is a toggle, so the caller must still be outside combat. Aiming is then set by hand,
    // past the conditions of toggleMissileMode.
    toggleCombatMode(game);
    game.flight.enemyHidden = 0;
    game.combat.missileMode = 1;
    game.combat.enemyX = static_cast<std::int16_t>(x);
    game.combat.enemyY = static_cast<std::int16_t>(y);
    combatStep(game);  // the sight, the circle, the lock and its lamp
    // A failed ASSERT leaves only this helper; the calling test would still go on.
    ASSERT_EQ(game.combat.targetLocked, 1);
  }
};

TEST_F(CombatModeTest, SwitchingOnDrawsTheRadarScopeOverTheMap) {
  ASSERT_GT(countColour(panel::kMapWindow, 2), 0) << "the cockpit's map has colour-2 places";
  toggleCombatMode(game);
  EXPECT_EQ(game.flight.combatMode, 1);
  EXPECT_EQ(countColour(panel::kMapWindow, 2), 0) << "nothing of the map is left";
  EXPECT_EQ(countColour(panel::kMapWindow, 3), 0);
  // The outline has its top row at 128 and its right column at 220. The cross lies one pixel
  // inside it, in rows 129 to 163 and columns 158 to 219.
  for (int x = 157; x <= 220; ++x) EXPECT_EQ(pixel(x, 128), 3) << x;
  for (int y = 128; y <= 164; ++y) EXPECT_EQ(pixel(220, y), 3) << y;
  for (int y = 129; y <= 163; ++y) EXPECT_EQ(pixel(189, y), 1) << "the cross, row " << y;
  for (int x = 158; x <= 219; ++x) EXPECT_EQ(pixel(x, 146), 1) << "the cross, column " << x;
  // Five rows above and below the centre, to its right: the rings of radius
  // 10, 15 and 20 and the outer arc (radius 5 is only 4 rows high).
  EXPECT_EQ(runsOfColourOne(141, 191, 219), 4);
  EXPECT_EQ(runsOfColourOne(151, 191, 219), 4);
  EXPECT_EQ(game.combat.scopeMarkerX, 189) << "the enemy's marker waits for the enemy";
}

TEST_F(CombatModeTest, SwitchingOnSettlesAPendingCrossingFirst) {
  struct Case {
    int markX, markY;
    const char* from;
    const char* to;
  };
  // A mark at column 157 already counts as crossed to the west, and the other marks lie clearly
  // outside the window. The last one stands at the centre and must leave the sector alone.
  const Case cases[] = {{150, 146, "NC", "NW"}, {157, 146, "NE", "NC"}, {225, 146, "NC", "NE"},
                        {189, 120, "SC", "NC"}, {189, 170, "NC", "SC"}, {189, 146, "NC", "NC"}};
  for (const Case& c : cases) {
    // Set by hand so that the toggle below switches combat on in every round, not off in every
    // second one.
    game.flight.combatMode = 0;
    game.map.mapZoom = 2;
    game.map.mapSector = c.from;
    game.map.mapMarkX = static_cast<std::int16_t>(c.markX);
    game.map.mapMarkY = static_cast<std::int16_t>(c.markY);
    toggleCombatMode(game);
    EXPECT_EQ(game.map.mapSector, c.to) << c.markX << "," << c.markY;
    // The scope is drawn after the crossing's redraw of the sector.
    EXPECT_EQ(pixel(189, 129), 1);
    EXPECT_EQ(countColour(panel::kMapWindow, 2), 0);
  }
}

TEST_F(CombatModeTest, SwitchingOffGivesTheMapBack) {
  // This has to be a copy: memory() returns a reference to the live screen, which both toggles
  // draw on.
  DisplayMemory before = memory();
  toggleCombatMode(game);
  toggleCombatMode(game);
  for (int y = 128; y <= 164; ++y)
    for (int x = 157; x <= 220; ++x) EXPECT_EQ(pixel(x, y), pixelOf(before, x, y)) << x << "," << y;
}

TEST_F(CombatModeTest, SwitchingOffClearsTheSightAndKeepsTheLock) {
  lockInCombat(151, 88);
  enemyStep(game);  // the picture and its box
  // Both colours must be on the screen first, or the zero counts after the switch-off would prove
  // nothing.
  ASSERT_GT(countColour(140, 80, 180, 110, 2), 0);
  // A level picture for an enemy at (151, 88) fills columns 148 to 171 and rows 92 to 97, so it
  // starts 3 columns to the left and 4 rows below that position.
  ASSERT_GT(countColour(148, 92, 171, 97, 3), 0);

  toggleCombatMode(game);
  EXPECT_EQ(game.flight.combatMode, 0);
  EXPECT_EQ(game.flight.enemyHidden, 1);
  EXPECT_EQ(game.combat.missileMode, 0);
  EXPECT_EQ(game.combat.targetLocked, 1) << "the lock stays";
  EXPECT_EQ(pixel(panel::kLockLamp.x, panel::kLockLamp.y), 2) << "and its lamp";
  EXPECT_EQ(countColour(130, 80, 190, 112, 2), 0) << "sight, circle and box are gone";
  EXPECT_EQ(countColour(140, 80, 180, 110, 3), 0) << "the picture is gone";
  EXPECT_EQ(pixel(189, 129), 0) << "the scope's cross is gone";
}

TEST_F(CombatModeTest, AnEnemyBackAfterCOffAndOnStaysLocked) {
  lockInCombat(150, 89);
  toggleCombatMode(game);
  toggleCombatMode(game);
  game.flight.horizonY = 40;  // the flight has gone on meanwhile
  game.flight.horizonX1 = 0;
  // An enemy that is not locked takes its column from this offset plus horizonX1, here about 300.
  // Finding it still at 151 shows that a locked one is not placed anew.
  game.combat.enemyOffsetX = 300;
  game.flight.enemyHidden = 0;  // the minute clock brings it back
  for (int tick = 0; tick < 3; ++tick) {
    combatStep(game);
    enemyStep(game);
  }
  EXPECT_EQ(game.combat.targetLocked, 1);
  EXPECT_EQ(game.combat.enemyX, 151);
  EXPECT_EQ(game.combat.enemyY, 88);
  EXPECT_EQ(game.combat.enemyDrawnX, 151);
  EXPECT_GT(countColour(148, 92, 171, 97, 3), 0) << "drawn under the sight";
  EXPECT_EQ(pixel(panel::kLockLamp.x, panel::kLockLamp.y), 2);
}

TEST_F(CombatModeTest, ALandingKeepsTheLockAndTheCombatClock) {
  lockInCombat(150, 88);
  // Any value but zero would do: a landing that reset the clock would then show.
  game.combat.combatTimer = 777;
  // The landing ends by throwing, and the macro catches it so that the state left behind can be
  // examined.
  EXPECT_THROW(completeLanding(game), RestartPassTransfer);
  EXPECT_EQ(game.flight.enemyHidden, 1);
  EXPECT_EQ(game.combat.combatTimer, 777);
  game.flight.onDeck = 0;
  game.flight.enemyHidden = 0;  // back in the sky
  combatStep(game);
  enemyStep(game);
  EXPECT_EQ(game.combat.targetLocked, 1);
  EXPECT_EQ(game.combat.enemyDrawnX, 151);
  EXPECT_EQ(game.combat.enemyDrawnY, 88);
  // The one combatStep since the landing has added one to 777.
  EXPECT_EQ(game.combat.combatTimer, 778);
}

TEST_F(CombatModeTest, AimingNeedsCombatAnEnemyAndAMissile) {
  struct Case {
    int combatMode, enemyHidden, left, right;
    bool toggles;
  };
  // A single missile on either rail is enough. Outside combat, with the enemy hidden or with both
  // rails empty, the key changes nothing.
  const Case cases[] = {{1, 0, 4, 4, true},  {1, 0, 0, 1, true},  {1, 0, 1, 0, true}, {1, 0, 0, 0, false},
                        {0, 0, 4, 4, false}, {1, 1, 4, 4, false}, {0, 1, 0, 0, false}};
  for (const Case& c : cases) {
    game.flight.combatMode = static_cast<std::int16_t>(c.combatMode);
    game.flight.enemyHidden = static_cast<std::int16_t>(c.enemyHidden);
    game.weapons.leftSidewinders = static_cast<std::int16_t>(c.left);
    game.weapons.rightSidewinders = static_cast<std::int16_t>(c.right);
    game.combat.missileMode = 0;
    toggleMissileMode(game);
    EXPECT_EQ(game.combat.missileMode, c.toggles ? 1 : 0) << c.combatMode << c.enemyHidden << c.left << c.right;
    // A second press switches aiming off where the first switched it on, and is refused again in
    // the other cases, so zero is right for all of them.
    toggleMissileMode(game);
    EXPECT_EQ(game.combat.missileMode, 0);
  }
}

TEST_F(CombatModeTest, SwitchingAimingOffLeavesTheCircleStanding) {
  toggleCombatMode(game);
  game.flight.enemyHidden = 0;
  // Far from the lock window's columns 150 to 152, so aiming does not turn into a lock.
  game.combat.enemyX = 20;
  toggleMissileMode(game);
  combatStep(game);
  // Column 166 is 160 + 6, on the circle of radius 6. The gunsight's own arm ends at 165, so this
  // pixel belongs to the circle alone.
  ASSERT_EQ(pixel(166, 95), 2);
  toggleMissileMode(game);
  combatStep(game);
  EXPECT_EQ(game.combat.missileMode, 0);
  EXPECT_EQ(pixel(166, 95), 2);
}

TEST_F(CombatModeTest, TheKeysReachCombatThroughTheDispatch) {
  game.flight.airspeed = 50;
  game.weapons.leftSidewinders = 0;
  game.weapons.rightSidewinders = 0;
  platform.keyBuffer().type('c');
  runPass(game);
  EXPECT_EQ(game.flight.combatMode, 1);
  // With combat on and the enemy in the sky, the empty rails are the one condition left to refuse
  // the key.
  game.flight.enemyHidden = 0;
  platform.keyBuffer().type('s');
  runPass(game);
  EXPECT_EQ(game.combat.missileMode, 0) << "both rails empty";
  game.weapons.rightSidewinders = 1;
  platform.keyBuffer().type('S');
  runPass(game);
  EXPECT_EQ(game.combat.missileMode, 1);
  platform.keyBuffer().type('C');
  runPass(game);
  EXPECT_EQ(game.flight.combatMode, 0);
}

}  // namespace
}  // namespace vx
