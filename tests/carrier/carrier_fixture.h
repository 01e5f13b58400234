#pragma once
// Test support for the carrier: the cockpit fixture with the frames of an
// animation counted and looked at while they stand, readers of the view
// through the canopy, and the keys of a flight that lands.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/cockpit_fixture.h"
#include "tests/support/flight_game.h"
#include "tests/support/scripted_run.h"

namespace vx::test {

class CarrierTest : public CockpitTest {
 protected:
  // Calls `look` with the frame's number (from 1) at every frame yield.
  void onFrame(std::function<void(int frame)> look) {
    backend.onYield = [this, look = std::move(look)](const YieldEvent& event) {
      if (event.kind == YieldKind::Frame) look(++framesSeen_);
    };
  }
  // The durations of the frames yielded so far, in order.
  std::vector<int> frameDurations() const {
    std::vector<int> out;
    for (const YieldEvent& e : backend.yields)
      if (e.kind == YieldKind::Frame) out.push_back(e.frameMs);
    return out;
  }

 private:
  int framesSeen_ = 0;
};

// The pixels of one colour in the view through the canopy.
inline PixelSet viewPixelsOfColour(const DisplayMemory& memory, int colour) {
  PixelSet out;
  for (const auto& p : pixelsOfColour(memory, colour))
    if (isViewPixel(p.first, p.second)) out.insert(p);
  return out;
}

// The view pixels of one row.
inline PixelSet viewRow(int row) {
  PixelSet out;
  for (int x = 0; x < kScreenWidth; ++x)
    if (isViewPixel(x, row)) out.insert({x, row});
  return out;
}

// Display memory as a shot of a scripted run saved it (a picture file: a
// 7-byte header, then the bytes).
inline DisplayMemory shotMemory(const ScriptedRun& run, const std::string& name) {
  constexpr std::size_t kHeader = 7;
  const std::string bytes = run.file(name + ".bin");
  DisplayMemory memory{};
  for (std::size_t i = 0; i < memory.size() && kHeader + i < bytes.size(); ++i)
    memory[i] = static_cast<std::uint8_t>(bytes[kHeader + i]);
  return memory;
}

// After a launch with the throttle at 264: a climb, level flight, a gentle
// descent with level wings and the gear down, ending on the deck.
inline std::string climbAndLand() { return "key 2\npass 10\nkey 8\npass 20\nkey 8\npass 15\nkey 2\npass 40\n"; }

// From the deck after that landing, whose nose was still down: key 2 takes
// off, the nose comes up hard (the first step still sinks below the deck's
// height), a climb, the same gentle descent, and the deck again.
inline std::string takeOffAndLandAgain() {
  return "key 2\npass 1\nkey 2\npass 1\nkey 2\npass 3\nkey 8\npass 1\nkey 8\npass 1\nkey 8\npass 30\n"
         "key 8\npass 20\nkey 2\npass 40\n";
}

}  // namespace vx::test
