#pragma once
// The direct-video lines by their plain definition: Bresenham's walk visits
// every point from one end to the other, one pixel at a time (a tie takes the
// diagonal step), and each point is written through the pixel mask table
// where the cockpit mask lets it. The lines of direct_video.h, planned and
// walked a run at a time (line_plan.h, line_walk.h), must leave display memory
// exactly as these do: tests/video/fast_lines_test.cpp holds them to it.

#include <algorithm>
#include <cstdlib>

#include "machine/display_memory.h"
#include "video/video_tables.h"

namespace vx::video_lines {

inline void writeMaskedPixel(DisplayMemory& memory, int x, int y, int colour) {
  const std::size_t offset = displayOffset(x, y);
  const PixelMaskEntry& entry = pixelMaskTable[static_cast<std::size_t>(4 * (x & 3) + (colour & 3))];
  memory[offset] = static_cast<std::uint8_t>((memory[offset] & entry.andByte) | entry.orByte);
}

// Every point of the line in the order of the walk; a tie takes the diagonal step.
template <typename Plot>
void walkEveryPoint(int x1, int y1, int x2, int y2, Plot&& plot) {
  const int sx = x2 >= x1 ? 1 : -1, sy = y2 >= y1 ? 1 : -1;
  const int ax = std::abs(x2 - x1), ay = std::abs(y2 - y1);
  const bool xMajor = ax >= ay;
  const int major = xMajor ? ax : ay, minor = xMajor ? ay : ax;
  int err = 2 * minor - major;
  int x = x1, y = y1;
  for (int step = 0; step <= major; ++step) {
    plot(x, y);
    if (err >= 0) {
      x += sx;
      y += sy;
      err += 2 * minor - 2 * major;
    } else {
      (xMajor ? x : y) += xMajor ? sx : sy;
      err += 2 * minor;
    }
  }
}

inline int held16(int value) { return std::clamp(value, -32768, 32767); }

inline void viewLineByPixels(DisplayMemory& memory, int x1, int y1, int x2, int y2, int colour) {
  x1 = held16(x1), y1 = held16(y1), x2 = held16(x2), y2 = held16(y2);
  if ((y1 <= 15 && y2 < 15) || (y1 >= 176 && y2 > 176)) return;
  walkEveryPoint(x1, y1, x2, y2, [&](int x, int y) {
    if (y < 15 || y > 176 || x < 0 || x >= kScreenWidth) return;
    if (cockpitMask[displayOffset(x, y)] == kMaskView) writeMaskedPixel(memory, x, y, colour);
  });
}

// A pixel of the indicator: on its face, or on a rim or mark byte whose code
// has both of the pixel's bits set.
inline void adiPixelByDefinition(DisplayMemory& memory, int x, int y, int colour) {
  const std::uint8_t code = cockpitMask[displayOffset(x, y)];
  if (code == kMaskView || code == kMaskFrame || code == kMaskSymbol) return;
  const unsigned pixelBits =
      ~static_cast<unsigned>(pixelMaskTable[static_cast<std::size_t>(4 * (x & 3))].andByte) & 0xFF;
  if (code == kMaskFace || (code & pixelBits) == pixelBits) writeMaskedPixel(memory, x, y, colour);
}

inline void adiLineByPixels(DisplayMemory& memory, int x1, int y1, int x2, int y2, int colour) {
  x1 = held16(x1), y1 = held16(y1), x2 = held16(x2), y2 = held16(y2);
  if ((x1 <= 102 && x2 < 102) || (x1 >= 148 && x2 > 148) || (y1 <= 128 && y2 < 128) || (y1 >= 166 && y2 > 166)) return;
  walkEveryPoint(x1, y1, x2, y2, [&](int x, int y) {
    if (x < 102 || x > 148 || y < 128 || y > 166) return;
    adiPixelByDefinition(memory, x, y, colour);
  });
}

}  // namespace vx::video_lines
