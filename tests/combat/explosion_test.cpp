// The kill: the 25 rings of the explosion, the cleared disc, the rumble, and
// the bookkeeping that empties the sky for the next enemy.
#include <gtest/gtest.h>

#include <cstdint>

#include "combat/combat.h"
#include "combat/combat_pace.h"
#include "game/panel.h"
#include "tests/combat/combat_fixture.h"

namespace vx {
namespace {

class ExplosionTest : public test::CombatTest {
 protected:
  ExplosionTest() {
    enterCombatWithEnemy();
    game.combat.targetLocked = 1;
    game.combat.missileMode = 1;
    game.combat.combatTimer = 1234;
    game.combat.enemyX = 151;
    game.combat.enemyY = 88;
    combatStep(game);  // the gunsight, the marker at the scope's centre, the circle
    enemyStep(game);   // the locked picture and its box
    platform.floodFill(panel::kLockLamp.x, panel::kLockLamp.y, panel::kLampLit,
                       panel::kLampBorder);  // the lamp lit by the lock
  }
};

TEST_F(ExplosionTest, TheRingsGrowInTheColoursTwoThreeOneAndAreFilled) {
  enemyShotDown(game);
  ASSERT_GE(frames.size(), 25u);
  for (int r = 1; r <= 25; ++r) {
    const auto& frame = frames[static_cast<std::size_t>(r - 1)];
    const int colour = 1 + r % 3;  // 2, 3, 1, 2, ...
    EXPECT_EQ(frame.durationMs, kExplosionRingFrameMs);
    EXPECT_EQ(pixelOf(frame.screen, 160 + r, 96), colour) << "ring " << r;
    EXPECT_EQ(pixelOf(frame.screen, 160 - r, 96), colour) << "ring " << r;
    EXPECT_EQ(pixelOf(frame.screen, 160, 96), colour - 1) << "fill of ring " << r;
    if (r > 1) {
      EXPECT_EQ(pixelOf(frame.screen, 160 + r - 1, 96), colour - 1) << "the previous ring is filled over";
    }
  }
  EXPECT_EQ(pixelOf(frames[24].screen, 185, 96), 2) << "the 25th ring";
}

TEST_F(ExplosionTest, TheDiscIsClearedWithEverythingInIt) {
  enemyShotDown(game);
  // Radius 25 across and 21 down: the sight, the circle, the box and the picture were all inside.
  for (int y = 76; y <= 116; ++y)
    for (int x = 136; x <= 184; ++x) {
      const int dx = x - 160, dy = y - 96;
      if (dx * dx * 21 * 21 + dy * dy * 25 * 25 <= 21 * 21 * 25 * 25) {
        EXPECT_EQ(pixel(x, y), 0) << x << "," << y;
      }
    }
  EXPECT_EQ(pixel(160, 96 - 21), 0) << "the rim is erased";
  EXPECT_EQ(pixel(185, 96), 0);
}

TEST_F(ExplosionTest, AKillEmptiesTheSkyAndDarkensTheLamp) {
  game.weapons.killCount = 6;
  enemyShotDown(game);
  EXPECT_EQ(game.combat.combatTimer, 0);
  EXPECT_EQ(game.flight.enemyHidden, 1);
  EXPECT_EQ(game.combat.targetLocked, 0);
  EXPECT_EQ(game.combat.missileMode, 0);
  EXPECT_EQ(game.weapons.killCount, 7);
  EXPECT_EQ(pixel(panel::kLockLamp.x, panel::kLockLamp.y), 0) << "the lamp is dark";
  // The enemy's marker leaves the scope: the centre cross is back.
  EXPECT_EQ(countColour(panel::kMapWindow, 2), 0);
  EXPECT_EQ(pixel(panel::kMapCentreX, panel::kMapCentreY), 1);
}

TEST_F(ExplosionTest, TheRumbleSoundsAtEveryRingAndTheEngineAfter) {
  for (const int sound : {1, 0}) {
    backend.tones.clear();
    frames.clear();
    game.flight.soundOn = static_cast<std::int16_t>(sound);
    game.flight.engineToneDivisor = 1700;
    enemyShotDown(game);
    if (sound == 1) {
      std::vector<int> expected(25, 0);
      expected.push_back(1700);
      EXPECT_EQ(backend.tones, expected);
      for (std::size_t r = 0; r < 25; ++r)
        EXPECT_EQ(frames[r].tonesBefore, r + 1) << "the tone is set anew at each ring";
    } else {
      EXPECT_TRUE(backend.tones.empty());
    }
  }
}

}  // namespace
}  // namespace vx
