#pragma once
// Test support: a game on a fake backend with a blank graphics screen, set up
// as a flight starts, plus readers of what the direct-video code drew.

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <utility>

#include "game/game.h"
#include "machine/display_memory.h"
#include "platform/platform.h"
#include "tests/support/game_fixture.h"
#include "video/video_tables.h"

namespace vx::test {

using PixelSet = std::set<std::pair<int, int>>;

inline bool isViewPixel(int x, int y) { return onScreen(x, y) && cockpitMask[displayOffset(x, y)] == kMaskView; }

inline PixelSet pixelsOfColour(const DisplayMemory& memory, int colour) {
  PixelSet out;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (pixelAt(memory, x, y) == colour) out.insert({x, y});
    }
  }
  return out;
}

class FlightGame : public GameTest {
 protected:
  void SetUp() override {
    platform.setGraphicsMode();
    game.resetForFlight();
    game.flight.skillLevel = 5;
    game.flight.rollSensitivity = 0.005f;
    game.flight.airspeed = 50;
  }
};

}  // namespace vx::test
