// Costs of the map: one marker step, and the redraw of a magnified sector,
// which reads and parses its file anew every time (an ordinary map, and the
// worst a damaged file within the size limit can ask for).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <unistd.h>

#include "game/game.h"
#include "map/map.h"
#include "map/sector_file.h"
#include "platform/platform.h"
#include "tests/support/fake_backend.h"

namespace {

namespace fs = std::filesystem;

class MapBench {
 public:
  explicit MapBench(const std::string& swText) {
    fs::create_directories(dir_);
    std::ofstream(dir_ / "SW", std::ios::binary) << swText;
    platform_.setGraphicsMode();
    game_.resetForFlight();
    platform_.grabBlock(0, 0, 1, 1, game_.blocks.markerUnderBlock);
    platform_.grabBlock(0, 0, 1, 1, game_.blocks.markerBlock);
    game_.map.mapZoom = 2;
    game_.map.mapSector = "SW";
    game_.map.mapScale = 0.01f;
  }
  ~MapBench() { fs::remove_all(dir_); }
  vx::Game& game() { return game_; }

 private:
  fs::path dir_ = fs::temp_directory_path() / ("voranex-map-bench-" + std::to_string(::getpid()));
  vx::test::FakeBackend backend_;
  vx::Platform platform_{backend_, vx::FileLocator(dir_, std::nullopt)};
  vx::Game game_{platform_};
};

// A map of the size the generated ones have: forty short segments.
std::string ordinaryMap() {
  std::string text = "40\r\n";
  for (int i = 0; i < 40; ++i)
    text +=
        std::to_string(160 + i) + ",130," + std::to_string(175 + i / 2) + ",160," + std::to_string(1 + i % 2) + "\r\n";
  return text;
}

// As many screen-crossing segments between the far corners of 16 bits as fit
// under the size limit: each one a walk of 65 536 points.
std::string worstMap() {
  const std::string line = "-32768,-32768,32767,32767,1\r\n";
  const std::size_t count = (vx::kMaxSectorFileBytes - 8) / line.size();
  std::string text = std::to_string(count) + "\r\n";
  for (std::size_t i = 0; i < count; ++i) text += line;
  return text;
}

void BM_MapStep(benchmark::State& state) {
  MapBench bench(ordinaryMap());
  vx::Game& game = bench.game();
  game.map.mapRefreshPeriod = 1;
  game.map.mapZoom = 1;
  game.map.mapScale = 0.005f;
  game.flight.airspeed = 1;
  for (auto _ : state) {
    vx::updateMapPosition(game);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MapStep);

void BM_RedrawMagnifiedSector(benchmark::State& state) {
  MapBench bench(ordinaryMap());
  for (auto _ : state) {
    vx::redrawMap(bench.game());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RedrawMagnifiedSector);

void BM_RedrawWorstDamagedSector(benchmark::State& state) {
  MapBench bench(worstMap());
  for (auto _ : state) {
    vx::redrawMap(bench.game());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RedrawWorstDamagedSector)->Unit(benchmark::kMillisecond);

}  // namespace
