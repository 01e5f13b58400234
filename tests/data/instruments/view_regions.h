#pragma once
// Test helper: where a point lies in the cockpit, read from the cockpit mask.

#include <algorithm>

#include "machine/display_memory.h"
#include "video/video_tables.h"

namespace vx::test {

inline bool inView(int x, int y) { return onScreen(x, y) && cockpitMask[displayOffset(x, y)] == kMaskView; }

// The windscreen is the view region that holds the middle of the screen.
inline bool inWindscreen(int x, int y) {
  constexpr int kMiddle = 160;
  for (int column = std::min(x, kMiddle); column <= std::max(x, kMiddle); ++column) {
    if (!inView(column, y)) return false;
  }
  return true;
}

inline bool inRightSideWindow(int x, int y) { return x > 160 && inView(x, y) && !inWindscreen(x, y); }

}  // namespace vx::test
