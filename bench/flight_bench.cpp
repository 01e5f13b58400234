// Costs of the horizon's innermost work: the direct-video line and one tick.
#include <benchmark/benchmark.h>

#include <optional>

#include "flight/horizon.h"
#include "platform/platform.h"
#include "shell/game.h"
#include "tests/support/fake_backend.h"
#include "video/direct_video.h"

namespace {

void BM_ViewLineFullWidth(benchmark::State& state) {
  vx::DisplayMemory memory{};
  int colour = 1;
  for (auto _ : state) {
    vx::viewLine(memory, 0, 100, 319, 100, colour);
    colour ^= 1;
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 320);
}
BENCHMARK(BM_ViewLineFullWidth);

// A nearly level line whose first end lies far off the screen: the walk visits
// every one of its 22 001 points to draw the few hundred on the screen.
void BM_ViewLineFarNearlyLevel(benchmark::State& state) {
  vx::DisplayMemory memory{};
  int colour = 1;
  for (auto _ : state) {
    vx::viewLine(memory, -21681, 100, 319, 95, colour);
    colour ^= 1;
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 22001);
}
BENCHMARK(BM_ViewLineFarNearlyLevel);

// One tick of a banking, climbing flight with combat off: roll and pitch, the
// erase and the redraw of the horizon, and the attitude indicator.
void BM_HorizonTick(benchmark::State& state) {
  vx::test::FakeBackend backend;
  vx::Platform platform(backend, vx::FileLocator(".", std::nullopt));
  vx::Game game(platform);
  platform.setGraphicsMode();
  game.resetForFlight();
  game.flight.skillLevel = 5;
  game.flight.airspeed = 50;
  game.flight.rollRate = 0.003f;
  game.flight.pitchRate = 0.0f;
  for (auto _ : state) {
    vx::horizonTick(game);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_HorizonTick);

}  // namespace
