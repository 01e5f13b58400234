#pragma once
// Test fixture for the map: a game on a fake backend whose directory holds the
// built cockpit picture and the six sector maps (a test may replace or remove
// any of them), the cockpit loaded and the blocks grabbed as at start-up, the
// digit paths set up, and helpers that step the map and read the screen.

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "game/game.h"
#include "game/panel.h"
#include "instruments/digits.h"
#include "machine/display_memory.h"
#include "machine/number_text.h"
#include "map/map.h"
#include "platform/platform.h"
#include "tests/support/fake_backend.h"

namespace vx::test {

inline std::filesystem::path freshDirectory(const std::string& kind) {
  static int counter = 0;
  auto dir = std::filesystem::temp_directory_path() /
             ("voranex-" + kind + "-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

inline constexpr const char* kSectorNames[] = {"NW", "NC", "NE", "SW", "SC", "SE"};

class MapTest : public ::testing::Test {
 protected:
  MapTest() {
    const std::filesystem::path built(VORANEX_BUILD_DATA_DIR);
    for (const char* name : {"COCKPIT.", "NW", "NC", "NE", "SW", "SC", "SE"})
      std::filesystem::copy_file(built / name, dir / name);
    startFlight();
  }
  ~MapTest() override { std::filesystem::remove_all(dir); }

  // A flight's start as far as the map is concerned: every variable reset, the
  // marker's blocks made, the cockpit loaded and the whole-area map grabbed.
  void startFlight() {
    platform.setGraphicsMode();
    game.resetForFlight();
    setUpDigitPaths(game);
    // The marker's blocks as the start-up makes them: four pixels of colour 0
    // to put back at the first step, four of colour 3 for the marker.
    platform.grabBlock(0, 0, 1, 1, game.blocks.markerUnderBlock);
    platform.fillBox(0, 0, 1, 1, 3);
    platform.grabBlock(0, 0, 1, 1, game.blocks.markerBlock);
    EXPECT_FALSE(platform.loadScreenImage("COCKPIT."));
    platform.grabBlock(panel::kMapWindow.left, panel::kMapWindow.top, panel::kMapWindow.right, panel::kMapWindow.bottom,
                       game.blocks.wholeMapBlock);
    game.flight.airspeed = 100;
  }

  // One map step now, whatever the count of passes.
  void mapStep() {
    game.map.mapRefreshCount = static_cast<std::int16_t>(game.map.mapRefreshPeriod - 1);
    updateMapPosition(game);
  }
  void mapSteps(int n) {
    for (int i = 0; i < n; ++i) mapStep();
  }
  void fly(int headingDeg) { game.flight.headingDeg = static_cast<std::int16_t>(headingDeg); }
  // Puts the aircraft at (x, y) as if a step had just drawn the marker there.
  void placeAt(float x, float y) {
    game.map.mapX = x;
    game.map.mapY = y;
    game.map.mapMarkX = toInt16(static_cast<double>(x));
    game.map.mapMarkY = toInt16(static_cast<double>(y));
    platform.grabBlock(game.map.mapMarkX, game.map.mapMarkY, game.map.mapMarkX + 1, game.map.mapMarkY + 1,
                       game.blocks.markerUnderBlock);
  }

  void writeFile(const std::string& name, const std::string& bytes) const {
    std::ofstream(dir / name, std::ios::binary) << bytes;
  }
  std::string readFile(const std::string& name) const {
    std::ifstream in(dir / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  int pixel(int x, int y) const { return platform.readPixel(x, y); }
  // The number of pixels of a rectangle (corners included) that are not colour 0.
  int litPixels(int x1, int y1, int x2, int y2) const {
    int count = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) count += pixel(x, y) != 0 ? 1 : 0;
    return count;
  }
  int litWindowPixels() const {
    constexpr panel::Box w = panel::kMapWindow;
    return litPixels(w.left, w.top, w.right, w.bottom);
  }
  // The pixels of a rectangle that differ from an earlier screen, leaving out
  // the 2 x 2 marker whose top-left pixel is `marker`.
  int differingPixels(const DisplayMemory& earlier, int x1, int y1, int x2, int y2,
                      std::pair<int, int> marker = {-10, -10}) const {
    int count = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) {
        const bool onMarker =
            x - marker.first >= 0 && x - marker.first <= 1 && y - marker.second >= 0 && y - marker.second <= 1;
        if (!onMarker && pixel(x, y) != pixelAt(earlier, x, y)) ++count;
      }
    return count;
  }
  bool frameIsWhole() const {
    for (int x = 157; x <= 220; ++x)
      if (pixel(x, 128) != 3 || pixel(x, 164) != 3) return false;
    for (int y = 128; y <= 164; ++y)
      if (pixel(157, y) != 3 || pixel(220, y) != 3) return false;
    return true;
  }

  std::filesystem::path dir = freshDirectory("map");
  FakeBackend backend;
  Platform platform{backend, FileLocator(dir, std::nullopt)};
  Game game{platform};
};

}  // namespace vx::test
