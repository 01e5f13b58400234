// Lines of the platform: both ends included, the same pixels whichever end is
// named first (the line is always traced from its upper end), and a 16-bit
// style applied one bit per pixel from the left end (a vertical line: from the
// first end), bit 15 first, repeating; a 1 bit plots, a 0 bit leaves the pixel.
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "machine/display_memory.h"
#include "machine/screen.h"

namespace vx {

void Screen::drawLine(int x1, int y1, int x2, int y2, int colour, std::uint16_t style) {
  int ax = x1, ay = y1, bx = x2, by = y2;
  const bool swapped = ay > by || (ay == by && ax > bx);
  if (swapped) {
    std::swap(ax, bx);
    std::swap(ay, by);
  }
  // Does the style start at the trace's start (the upper end)?
  const bool styleFromStart = (x1 == x2) ? !swapped : ax < bx;

  const int dx = std::abs(bx - ax), dy = by - ay;  // dy >= 0
  const int sx = bx >= ax ? 1 : -1;
  const int steps = dx > dy ? dx : dy;
  if (style == kSolidLine && dy == 0) {
    // A solid row: its part on the screen, a byte at a time.
    const int left = std::max(ax, 0), right = std::min(bx, kScreenWidth - 1);
    if (ay >= 0 && ay < kScreenHeight && left <= right) putRowSpan(memory_, ay, left, right, colour);
  } else {
    int x = ax, y = ay;
    int err = dx - dy;
    for (int i = 0; i <= steps; ++i) {
      const int bit = styleFromStart ? i : steps - i;
      if ((style == kSolidLine || ((style >> (15 - bit % 16)) & 1)) && onScreen(x, y)) putPixel(memory_, x, y, colour);
      const int doubled = 2 * err;
      if (doubled > -dy) {
        err -= dy;
        x += sx;
      }
      if (doubled < dx) {
        err += dx;
        ++y;
      }
    }
  }
  penX_ = x2;
  penY_ = y2;
  penColour_ = colour & 3;
}

}  // namespace vx
