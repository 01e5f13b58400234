// Costs of the horizon's innermost work: the direct-video line and one tick.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "flight/horizon.h"
#include "flight/horizon_ends.h"
#include "flight/loop/main_loop.h"
#include "game/game.h"
#include "instruments/digits.h"
#include "instruments/instrument_tables.h"
#include "platform/platform.h"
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

// The horizon of a steady bank, as it stands across the whole view, and the
// same line scaled onto the attitude indicator.
void BM_ViewLineSloped(benchmark::State& state) {
  vx::DisplayMemory memory{};
  for (auto _ : state) {
    vx::viewLine(memory, 0, 145, 319, 45, 1);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ViewLineSloped);

// The indicator's line walked every time: a memo that keeps no stroke.
void adiLineWalked(vx::DisplayMemory& memory, int x1, int y1, int x2, int y2, int colour) {
  static vx::StrokeMemo none{1, 0};
  vx::adiLine(memory, none, x1, y1, x2, y2, colour);
}

void BM_AdiLineSloped(benchmark::State& state) {
  vx::DisplayMemory memory{};
  for (auto _ : state) {
    adiLineWalked(memory, 85, 158, 164, 133, 1);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_AdiLineSloped);

// The horizons of a whole roll at the centre row 95, each new to the line
// walk (none is drawn twice in a row), and the same lines scaled onto the
// attitude indicator: what a rolling flight costs a line.
struct RollHorizons {
  RollHorizons() {
    for (int step = 0; step < 629; ++step) {
      const float angle = 0.01f * static_cast<float>(step);
      const vx::HorizonEnds ends = vx::slopedHorizonEnds(95, std::tan(angle));
      view.push_back(ends);
      face.push_back({static_cast<std::int16_t>(ends.x1 / 4 + 85), static_cast<std::int16_t>(ends.y1 / 4 + 122),
                      static_cast<std::int16_t>(ends.x2 / 4 + 85), static_cast<std::int16_t>(ends.y2 / 4 + 122)});
    }
  }
  std::vector<vx::HorizonEnds> view, face;
};

template <auto Line, auto Ends>
void lineRolling(benchmark::State& state) {
  const RollHorizons horizons;
  const std::vector<vx::HorizonEnds>& lines = horizons.*Ends;
  vx::DisplayMemory memory{};
  std::size_t at = 0;
  for (auto _ : state) {
    const vx::HorizonEnds& e = lines[at];
    Line(memory, e.x1, e.y1, e.x2, e.y2, 1);
    at = (at + 1) % lines.size();
    benchmark::ClobberMemory();
  }
}

using PlainLine = void (*)(vx::DisplayMemory&, int, int, int, int, int);
void BM_ViewLineRolling(benchmark::State& state) {
  lineRolling<static_cast<PlainLine>(&vx::viewLine), &RollHorizons::view>(state);
}
BENCHMARK(BM_ViewLineRolling);

void BM_AdiLineRolling(benchmark::State& state) { lineRolling<&adiLineWalked, &RollHorizons::face>(state); }
BENCHMARK(BM_AdiLineRolling);

// The attitude indicator's band through a whole roll, each band new: stacked
// one row apart near level and inverted, one column apart steeply banked.
void BM_AdiBandRolling(benchmark::State& state) {
  const RollHorizons horizons;
  vx::DisplayMemory memory{};
  vx::StrokeMemo memo(8, 256);
  std::size_t at = 0;
  for (auto _ : state) {
    const vx::HorizonEnds& e = horizons.face[at];
    const bool steep = std::abs(e.y2 - e.y1) > std::abs(e.x2 - e.x1);
    vx::adiBand(memory, memo, e.x1, e.y1, e.x2, e.y2, steep ? 1 : 0, steep ? 0 : 1, 1, 2);
    at = (at + 1) % horizons.face.size();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_AdiBandRolling);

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

// A flight ready to fly level at a good airspeed, with its tables loaded.
struct LevelFlight {
  LevelFlight() {
    platform.setGraphicsMode();
    game.resetForFlight();
    vx::loadInstrumentTables(game);
    vx::setUpDigitPaths(game);
    game.flight.skillLevel = 5;
    game.flight.throttlePos = 264;
    game.flight.airspeed = 82;
    // The heading read-out's box, as the cockpit picture frames it: its fill must
    // not flood the whole blank screen.
    platform.drawBox(195, 166, 209, 174, 3);
  }
  vx::test::FakeBackend backend;
  vx::Platform platform{backend, vx::FileLocator(".", std::nullopt)};
  vx::Game game{platform};
};

void BM_HorizonTickLevel(benchmark::State& state) {
  LevelFlight flight;
  for (auto _ : state) {
    vx::horizonTick(flight.game);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_HorizonTickLevel);

// The horizon at row 400 with a slope just over the level threshold: its ends lie
// some 20 000 columns apart, but wholly below the view, so the line is rejected
// before any walk (the raw cost of such a walk is BM_ViewLineFarNearlyLevel).
void BM_HorizonTickLongestWalk(benchmark::State& state) {
  LevelFlight flight;
  flight.game.flight.horizonY = 400;
  flight.game.flight.rollAngle = 0.0101f;
  for (auto _ : state) {
    vx::horizonTick(flight.game);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_HorizonTickLongestWalk);

// One whole pass of the main loop in level flight with no key: six ticks, the
// minute clock, four instruments and the map.
void BM_PassLevelFlight(benchmark::State& state) {
  LevelFlight flight;
  for (auto _ : state) {
    vx::runPass(flight.game);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PassLevelFlight);

}  // namespace
