#include <algorithm>

#include "machine/display_memory.h"
#include "machine/screen.h"

namespace vx {

void Screen::grabBlock(int x1, int y1, int x2, int y2, PixelBlock& into) const {
  // No real block is larger than the screen; the cap keeps absurd corners harmless.
  constexpr int kLargestSide = 1024;
  const int left = std::min(x1, x2), top = std::min(y1, y2);
  into.width = std::min(std::max(x1, x2) - left + 1, kLargestSide);
  into.height = std::min(std::max(y1, y2) - top + 1, kLargestSide);
  into.pixels.resize(static_cast<std::size_t>(into.width * into.height));
  std::size_t at = 0;
  for (int row = 0; row < into.height; ++row)
    for (int column = 0; column < into.width; ++column) {
      const int colour = readPixel(left + column, top + row);
      into.pixels[at++] = static_cast<std::uint8_t>(colour < 0 ? 0 : colour);
    }
}

void Screen::putBlock(int x, int y, const PixelBlock& block, PutMode mode) {
  for (int row = 0; row < block.height; ++row)
    for (int column = 0; column < block.width; ++column) {
      const int px = x + column, py = y + row;
      if (!onScreen(px, py)) continue;
      const int colour = block.at(column, row);
      putPixel(memory_, px, py, mode == PutMode::Copy ? colour : (colour ^ pixelAt(memory_, px, py)));
    }
}

}  // namespace vx
