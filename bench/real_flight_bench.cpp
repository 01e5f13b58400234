// Passes as the game runs them: the real start-up headless (the cockpit
// picture, the gauge faces grabbed, the launch), then passes timed level, in a
// steady bank and rolling; and whole scripted flights and the kept flights'
// replays, start-up included, in passes a second.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/recorded_run.h"
#include "flight/loop/main_loop.h"
#include "game/game.h"
#include "tests/support/flown_game.h"

namespace {

// The deck, the throttle opened and the launch, as every flight begins.
const std::string kLaunched = "line\nline ACE\nline 5\nline n\nkey 9 41\nkey L\npass 25\n";

// Times passes of the flight the script leaves. The flight is flown again
// from the script, untimed, every `passes` passes and when it ends (a crash,
// the deck), so that every pass timed is one of the flight the script set up.
void timePasses(benchmark::State& state, const std::string& script, int passes) {
  auto flown = std::make_unique<vx::test::FlownGame>(script);
  if (flown->game().blocks.airspeedFaceBlock.width == 0) {
    state.SkipWithError("the gauge faces were not grabbed");
    return;
  }
  int left = passes;
  for (auto _ : state) {
    bool ended = false;
    try {
      vx::runPass(flown->game());
    } catch (...) {
      ended = true;  // the transfer that ends the flight
    }
    benchmark::ClobberMemory();
    if (--left == 0 || ended) {
      state.PauseTiming();
      flown = std::make_unique<vx::test::FlownGame>(script);
      left = passes;
      state.ResumeTiming();
    }
  }
}

void BM_RealPassLevel(benchmark::State& state) { timePasses(state, kLaunched, 1000); }
BENCHMARK(BM_RealPassLevel);

// Banked right, then the stick centred: the horizon stands sloped.
void BM_RealPassSteadyBank(benchmark::State& state) {
  timePasses(state, kLaunched + "key 6\npass 10\nkey 4\npass 1\n", 1000);
}
BENCHMARK(BM_RealPassSteadyBank);

// Rolling on at two steps of the stick: the horizon moves every tick.
void BM_RealPassRolling(benchmark::State& state) { timePasses(state, kLaunched + "key 6 2\npass 5\n", 1000); }
BENCHMARK(BM_RealPassRolling);

// A kept flight of tests/flights replayed headless as `--timedemo` replays it,
// the scratch folder and the program's start-up included.
void replayWhole(benchmark::State& state, const std::filesystem::path& recording) {
  vx::ReplayOptions options;
  options.file = recording;
  options.dataDirectory = std::filesystem::path(VORANEX_BUILD_DATA_DIR);
  std::int64_t passes = 0;
  for (auto _ : state) {
    const vx::ReplayOutcome outcome = vx::replayRecording(options);
    if (outcome.status != 0) {
      state.SkipWithError("the kept flight did not replay to its end");
      return;
    }
    passes += outcome.passes;
  }
  state.counters["passes_per_second"] = benchmark::Counter(static_cast<double>(passes), benchmark::Counter::kIsRate);
  state.counters["passes"] = benchmark::Counter(static_cast<double>(passes), benchmark::Counter::kAvgIterations);
}

// A whole headless flight from bench/flights, start-up included.
void flyWhole(benchmark::State& state, const std::string& script) {
  std::int64_t passes = 0;
  for (auto _ : state) {
    const std::int64_t flown = vx::test::flyScript(script);
    if (flown < 0) {
      state.SkipWithError("the flight's script did not run to its end");
      return;
    }
    passes += flown;
  }
  state.counters["passes_per_second"] = benchmark::Counter(static_cast<double>(passes), benchmark::Counter::kIsRate);
  state.counters["passes"] = benchmark::Counter(static_cast<double>(passes), benchmark::Counter::kAvgIterations);
}

const bool kFlightsRegistered = [] {
  namespace fs = std::filesystem;
  const fs::path folder(VORANEX_BENCH_FLIGHTS_DIR);
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    if (entry.path().extension() != ".txt") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::string script{std::istreambuf_iterator<char>(in), {}};
    benchmark::RegisterBenchmark(("BM_WholeFlight/" + entry.path().stem().string()).c_str(),
                                 [script](benchmark::State& state) { flyWhole(state, script); })
        ->Unit(benchmark::kMillisecond);
  }
  for (const auto& entry : fs::directory_iterator(fs::path(VORANEX_KEPT_FLIGHTS_DIR), error)) {
    if (entry.path().extension() != ".rec") continue;
    benchmark::RegisterBenchmark(("BM_KeptFlight/" + entry.path().stem().string()).c_str(),
                                 [path = entry.path()](benchmark::State& state) { replayWhole(state, path); })
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
