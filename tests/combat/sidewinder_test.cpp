// The sidewinders: the lock and a full rail let one fly; the rail's readout;
// the launch off the rail and the flare to the sight; the kill it always makes.
#include <gtest/gtest.h>

#include <cstdint>

#include "combat/combat.h"
#include "combat/combat_pace.h"
#include "game/panel.h"
#include "tests/combat/combat_fixture.h"

namespace vx {
namespace {

class SidewinderTest : public test::CombatTest {
 protected:
  SidewinderTest() {
    enterCombatWithEnemy();
    // The two rail readouts as the start-up leaves them.
    clearReadout(platform, panel::kLeftSidewinders);
    clearReadout(platform, panel::kRightSidewinders);
    lock();
  }
  void lock() {
    game.combat.targetLocked = 1;
    game.combat.missileMode = 1;
  }
  // The middle of a flare as a frame shows it: its core in colour 2, its arms in colour 1.
  static bool flareAt(const DisplayMemory& screen, int cx, int cy) {
    return pixelOf(screen, cx, cy) == 2 && pixelOf(screen, cx - 6, cy) == 1 && pixelOf(screen, cx + 6, cy) == 1 &&
           pixelOf(screen, cx, cy - 6) == 1 && pixelOf(screen, cx, cy + 6) == 1;
  }
};

TEST_F(SidewinderTest, AMissileFliesOffItsRailToTheSightAndKills) {
  struct Case {
    void (*fire)(Game&);
    int firstFlareX;
    int readoutX;
  };
  for (const Case c : {Case{fireLeftSidewinder, 100, 253}, Case{fireRightSidewinder, 220, 262}}) {
    lock();
    frames.clear();
    const auto kills = game.weapons.killCount;
    c.fire(game);
    EXPECT_EQ(game.weapons.killCount, kills + 1);
    EXPECT_EQ(readoutAt(c.readoutX, 6, 1), "3");
    // 12 launch steps, 16 flare steps, then the 25 rings of the explosion.
    ASSERT_EQ(frames.size(), 12u + 16u + 25u);
    for (std::size_t i = 0; i < 28; ++i) EXPECT_EQ(frames[i].durationMs, kMissileFrameMs);
    EXPECT_TRUE(flareAt(frames[12].screen, c.firstFlareX, 103)) << c.firstFlareX;
    EXPECT_TRUE(flareAt(frames[27].screen, 160, 94));
  }
  EXPECT_EQ(game.weapons.leftSidewinders, 3);
  EXPECT_EQ(game.weapons.rightSidewinders, 3);
}

TEST_F(SidewinderTest, TheRightRailMirrorsTheLeftOne) {
  fireLeftSidewinder(game);
  const auto left = frames;
  frames.clear();
  lock();
  fireRightSidewinder(game);
  const auto& right = frames;
  // The tail and the exhaust lie in the side windows, drawn over everything;
  // compare them at a launch step in the lower corners.
  for (const std::size_t step : {0u, 5u, 11u}) {
    int colour2 = 0;
    for (int y = 100; y < 170; ++y)
      for (int x = 0; x < 60; ++x) {
        if (pixelOf(left[step].screen, x, y) == 2) {
          ++colour2;
          EXPECT_EQ(pixelOf(right[step].screen, 320 - x, y), 2) << step << ": " << x << "," << y;
        }
      }
    EXPECT_GT(colour2, 5) << "the exhaust at step " << step;
  }
}

TEST_F(SidewinderTest, ARailNeedsTheLockAndAMissile) {
  game.combat.targetLocked = 0;
  fireLeftSidewinder(game);
  fireRightSidewinder(game);
  EXPECT_EQ(game.weapons.leftSidewinders, 4);
  EXPECT_EQ(game.weapons.rightSidewinders, 4);
  EXPECT_TRUE(frames.empty());

  lock();
  game.weapons.leftSidewinders = 0;
  fireLeftSidewinder(game);
  EXPECT_EQ(game.combat.targetLocked, 1) << "an empty rail does nothing";
  EXPECT_TRUE(frames.empty());
  fireRightSidewinder(game);
  EXPECT_EQ(game.weapons.rightSidewinders, 3) << "the other rail still fires";
  EXPECT_EQ(game.weapons.killCount, 1);
}

TEST_F(SidewinderTest, AfterTheFourthMissileTheReadoutShowsNoughtAndTheKeyIsDead) {
  for (int shot = 1; shot <= 4; ++shot) {
    lock();
    fireLeftSidewinder(game);
    EXPECT_EQ(readoutAt(panel::kLeftSidewinders, 1), std::string(1, static_cast<char>('0' + 4 - shot)));
  }
  lock();
  frames.clear();
  fireLeftSidewinder(game);
  EXPECT_EQ(game.weapons.leftSidewinders, 0);
  EXPECT_EQ(readoutAt(panel::kLeftSidewinders, 1), "0");
  EXPECT_TRUE(frames.empty());
  EXPECT_EQ(game.weapons.killCount, 4);
}

TEST_F(SidewinderTest, ALockOutlivesCombatModeAndAMissileStillKills) {
  toggleCombatMode(game);  // off: the map comes back
  ASSERT_EQ(game.flight.combatMode, 0);
  ASSERT_EQ(game.combat.targetLocked, 1);
  game.combat.scopeMarkerX = 170;
  game.combat.scopeMarkerY = 140;
  const int before[] = {pixel(170, 140), pixel(171, 140), pixel(170, 141), pixel(171, 141)};
  fireLeftSidewinder(game);
  EXPECT_EQ(game.weapons.killCount, 1);
  EXPECT_EQ(game.combat.targetLocked, 0);
  const int after[] = {pixel(170, 140), pixel(171, 140), pixel(170, 141), pixel(171, 141)};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(after[i], before[i]) << "no scope block stamped onto the map";
}

TEST_F(SidewinderTest, ALaunchStartsNoSound) {
  game.flight.soundOn = 1;
  fireLeftSidewinder(game);
  for (std::size_t i = 0; i < 28; ++i) EXPECT_EQ(frames[i].tonesBefore, 0u) << "the lock tone goes on";
  EXPECT_TRUE(backend.bursts.empty());
}

}  // namespace
}  // namespace vx
