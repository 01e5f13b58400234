// The gun: when it fires, the rattle and the tracers, the rounds counter, and
// the hit judged by the pixel under the middle of the gunsight.
#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>

#include "combat/combat.h"
#include "combat/combat_pace.h"
#include "game/panel.h"
#include "tests/combat/combat_fixture.h"

namespace vx {
namespace {

class GunTest : public test::CombatTest {
 protected:
  GunTest() {
    game.flight.combatMode = 1;
    // The rounds readout as the start-up leaves it.
    clearReadout(platform, panel::kGunRounds);
  }
};

TEST_F(GunTest, TheGunFiresOnlyInCombatOutsideMissileModeWithTwoRoundsLeft) {
  struct Case {
    int combatMode, missileMode, rounds;
    bool fires;
  };
  const Case cases[] = {{1, 0, 1000, true},  {1, 0, 2, true},  {1, 0, 3, true},  {1, 1, 1000, false},
                        {0, 0, 1000, false}, {1, 0, 1, false}, {1, 0, 0, false}, {1, 0, -1, false}};
  for (const Case& c : cases) {
    game.flight.combatMode = static_cast<std::int16_t>(c.combatMode);
    game.combat.missileMode = static_cast<std::int16_t>(c.missileMode);
    game.weapons.gunRounds = static_cast<std::int16_t>(c.rounds);
    game.flight.soundOn = 1;
    frames.clear();
    backend.bursts.clear();
    fireGun(game);
    EXPECT_EQ(game.weapons.gunRounds, c.fires ? c.rounds - 2 : c.rounds) << c.combatMode << c.missileMode << c.rounds;
    EXPECT_EQ(frames.size(), c.fires ? 14u : 0u);  // the rattle's ten clicks, the four tracer frames
    EXPECT_EQ(backend.bursts.size(), c.fires ? 1u : 0u);
  }
}

TEST_F(GunTest, ABurstRattlesThenShowsItsTracersAndLeavesTheScreenAsItWas) {
  game.flight.soundOn = 1;
  game.flight.engineToneDivisor = 1800;
  const DisplayMemory before = memory();
  fireGun(game);
  EXPECT_EQ(backend.bursts, std::vector<int>{1});
  EXPECT_EQ(backend.tones, std::vector<int>{1800}) << "the engine tone back after the rattle";
  // The rattle holds the game first, a frame a click, about half a second.
  ASSERT_EQ(frames.size(), 14u);
  int rattleMs = 0;
  for (std::size_t click = 0; click < 10; ++click) rattleMs += frames[click].durationMs;
  EXPECT_NEAR(rattleMs, 501, 2);
  frames.erase(frames.begin(), frames.begin() + 10);
  for (const auto& frame : frames) {
    EXPECT_EQ(frame.durationMs, kTracerFrameMs);
    EXPECT_EQ(frame.burstsBefore, 1u) << "the rattle comes first";
  }
  // The two dash styles share out every pixel of the four tracers between them.
  Screen solid;
  solid.setGraphicsMode();
  for (const auto& [x1, y1, x2, y2] :
       {std::tuple{0, 160, 90, 124}, {104, 118, 160, 96}, {319, 160, 232, 124}, {216, 118, 160, 96}})
    solid.drawLine(x1, y1, x2, y2, 2);
  const auto& even = frames[0].screen;
  const auto& odd = frames[1].screen;
  // Where the two upper parts meet, both styles set the pixel; the right
  // upper part begins on the windscreen's outline at (216, 118).
  const auto shared = [](int x, int y) { return (x == 160 && y == 96) || (x == 216 && y == 118); };
  int evenCount = 0, oddCount = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      if (shared(x, y)) continue;
      const bool inEven = pixelOf(even, x, y) == 2 && pixelOf(before, x, y) != 2;
      const bool inOdd = pixelOf(odd, x, y) == 2 && pixelOf(before, x, y) != 2;
      evenCount += inEven ? 1 : 0;
      oddCount += inOdd ? 1 : 0;
      if (solid.readPixel(x, y) == 2) {
        EXPECT_NE(inEven, inOdd) << x << "," << y;
      } else {
        EXPECT_FALSE(inEven || inOdd) << x << "," << y;
      }
      EXPECT_EQ(pixelOf(frames[2].screen, x, y), pixelOf(even, x, y)) << "twice over";
      EXPECT_EQ(pixelOf(frames[3].screen, x, y), pixelOf(odd, x, y)) << "twice over";
    }
  EXPECT_GT(evenCount, 100);
  EXPECT_GT(oddCount, 100);
  // Everything but the counter is as it was, each erase clearing what its
  // draw set; only the outline pixel under the right tracer's end is lost,
  // as on the period machine.
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      if ((y >= 5 && y <= 12 && x >= 100 && x <= 118) || (x == 216 && y == 118)) continue;
      ASSERT_EQ(pixel(x, y), pixelOf(before, x, y)) << x << "," << y;
    }
  EXPECT_EQ(pixel(216, 118), 0);
  EXPECT_EQ(readoutAt(panel::kGunRounds, 4), "0998");
}

TEST_F(GunTest, AnEnemyPixelUnderTheSightIsAHit) {
  // Under column 160 the level picture's first row is colour 0, the others colour 3.
  struct Case {
    int enemyY;
    bool hit;
  };
  for (const Case c : {Case{88, true}, Case{91, false}, Case{90, true}}) {
    game.flight.enemyHidden = 0;
    game.weapons.killCount = 0;
    game.combat.missileMode = 0;
    eraseEnemy(memory(), 148, 84);
    eraseEnemy(memory(), 148, 92);
    drawEnemy(memory(), 148, c.enemyY, 0);
    fireGun(game);
    EXPECT_EQ(game.weapons.killCount, c.hit ? 1 : 0) << c.enemyY;
    EXPECT_EQ(game.flight.enemyHidden, c.hit ? 1 : 0);
  }
}

TEST_F(GunTest, WithNoEnemyABurstHitsNothing) {
  game.flight.combatMode = 0;
  enterCombatWithEnemy();
  combatStep(game);  // the gunsight around the free middle
  game.flight.enemyHidden = 1;
  fireGun(game);
  EXPECT_EQ(game.weapons.gunRounds, 998);
  EXPECT_EQ(game.weapons.killCount, 0);
}

TEST_F(GunTest, AfterALandingTheOddCountStopsAtTheLastRound) {
  game.weapons.gunRounds = 999;
  int bursts = 0;
  for (int i = 0; i < 600; ++i) {
    const auto rounds = game.weapons.gunRounds;
    fireGun(game);
    if (game.weapons.gunRounds != rounds) ++bursts;
  }
  EXPECT_EQ(bursts, 499);
  EXPECT_EQ(game.weapons.gunRounds, 1);
  EXPECT_EQ(readoutAt(panel::kGunRounds, 4), "0001");
}

}  // namespace
}  // namespace vx
