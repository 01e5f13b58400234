#pragma once
// A rectangle of the screen grabbed for putting back later: width, height and
// one colour 0..3 a pixel, row by row. Grabbing into an existing block reuses
// its storage, so the blocks that the game grabs every few passes allocate once.

#include <cstdint>
#include <vector>

namespace vx {

struct PixelBlock {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;

  int at(int column, int row) const { return pixels[static_cast<std::size_t>(row * width + column)]; }
};

enum class PutMode { Copy, Xor };

}  // namespace vx
