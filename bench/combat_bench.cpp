// Costs of combat's work in a tick: the combat step (gunsight, scope marker,
// aiming circle) with the enemy step (erase, move, picture, target box), and
// the drawing of a whole kill without its frames' standing time.
#include <benchmark/benchmark.h>

#include <optional>

#include "combat/combat.h"
#include "game/game.h"
#include "platform/platform.h"
#include "tests/support/fake_backend.h"

namespace {

class CombatBench {
 public:
  CombatBench() {
    platform_.setGraphicsMode();
    game_.resetForFlight();
    game_.flight.skillLevel = 9;
    game_.blocks.scopeMarkerBlock = {2, 2, {2, 2, 2, 2}};
    game_.blocks.scopeUnderMarkerBlock = {2, 2, {1, 1, 1, 0}};
    vx::toggleCombatMode(game_);
    game_.flight.enemyHidden = 0;
    game_.combat.missileMode = 1;
    game_.combat.enemyY = 60;
  }
  vx::Game& game() { return game_; }

 private:
  vx::test::FakeBackend backend_;
  vx::Platform platform_{backend_, vx::FileLocator(".", std::nullopt)};
  vx::Game game_{platform_};
};

void BM_CombatTick(benchmark::State& state) {
  CombatBench bench;
  vx::Game& game = bench.game();
  for (auto _ : state) {
    game.combat.combatTimer = 0;  // no defeat
    game.flight.pitchTickCount = 1;
    if (game.combat.enemyOffsetX > 260) game.combat.enemyOffsetX = 20;
    vx::combatStep(game);
    vx::enemyStep(game);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CombatTick);

void BM_KillWithSidewinder(benchmark::State& state) {
  CombatBench bench;
  vx::Game& game = bench.game();
  for (auto _ : state) {
    game.combat.targetLocked = 1;
    game.weapons.leftSidewinders = 4;
    vx::fireLeftSidewinder(game);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_KillWithSidewinder);

}  // namespace
