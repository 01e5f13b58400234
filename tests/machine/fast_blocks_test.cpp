// putBlock writes a display byte at a time; here it is held to the plain
// definition, a pixel at a time with every pixel off the screen skipped, for
// blocks of many sizes at every alignment, at and across every edge.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "machine/display_memory.h"
#include "machine/pixel_block.h"
#include "machine/screen.h"

namespace vx {
namespace {

void putBlockByPixels(DisplayMemory& memory, int x, int y, const PixelBlock& block, PutMode mode) {
  for (int row = 0; row < block.height; ++row)
    for (int column = 0; column < block.width; ++column) {
      const int px = x + column, py = y + row;
      if (!onScreen(px, py)) continue;
      const int colour = block.at(column, row);
      putPixel(memory, px, py, mode == PutMode::Copy ? colour : colour ^ pixelAt(memory, px, py));
    }
}

PixelBlock randomBlock(std::mt19937& random, int width, int height) {
  PixelBlock block;
  block.width = width;
  block.height = height;
  block.pixels.resize(static_cast<std::size_t>(width * height));
  // Colours 0..3, as grabbed, and now and then a byte with higher bits, of
  // which only the colour's two bits may be written.
  for (auto& pixel : block.pixels) pixel = static_cast<std::uint8_t>(random() % 7 == 0 ? random() : random() % 4);
  return block;
}

TEST(FastBlocks, EverySizeAlignmentAndEdgeAsPixelByPixel) {
  std::mt19937 random(11);
  Screen screen;
  for (auto& byte : screen.memory()) byte = static_cast<std::uint8_t>(random());
  // Sizes of the game's blocks (the 2 x 2 markers, the gauge faces, the map)
  // and odd ones, including empty blocks.
  const std::vector<std::pair<int, int>> sizes = {{0, 0}, {0, 5}, {5, 0},   {1, 1},   {2, 2},   {3, 7},   {4, 4},
                                                  {5, 3}, {7, 9}, {29, 25}, {40, 40}, {40, 41}, {62, 35}, {321, 3}};
  // Places against each edge: before it, on it, across it and past it.
  const std::vector<int> xs = {-400, -41, -40, -39, -5,  -4,  -3,  -2,  -1,  0,   1,   2,   3,   4,   5,   106,
                               157,  158, 188, 280, 281, 282, 283, 300, 315, 316, 317, 318, 319, 320, 321, 700};
  const std::vector<int> ys = {-300, -41, -2, -1, 0, 1, 2, 99, 100, 129, 175, 190, 197, 198, 199, 200, 201, 500};
  for (const auto& [width, height] : sizes) {
    const PixelBlock block = randomBlock(random, width, height);
    for (const int x : xs)
      for (const int y : ys)
        for (const PutMode mode : {PutMode::Copy, PutMode::Xor}) {
          DisplayMemory expected = screen.memory();
          putBlockByPixels(expected, x, y, block, mode);
          screen.putBlock(x, y, block, mode);
          ASSERT_EQ(screen.memory(), expected) << width << " x " << height << " at (" << x << ", " << y << ") "
                                               << (mode == PutMode::Copy ? "copied" : "xored");
        }
  }
}

// Corners far beyond the screen, where the sums would overflow an int.
TEST(FastBlocks, FarCornersDrawNothing) {
  std::mt19937 random(12);
  Screen screen;
  for (auto& byte : screen.memory()) byte = static_cast<std::uint8_t>(random());
  const DisplayMemory before = screen.memory();
  const PixelBlock block = randomBlock(random, 8, 8);
  for (const int at : {-2147483647 - 1, -2147483640, 2147483640, 2147483647}) {
    screen.putBlock(at, 10, block, PutMode::Copy);
    screen.putBlock(10, at, block, PutMode::Xor);
  }
  EXPECT_EQ(screen.memory(), before);
}

}  // namespace
}  // namespace vx
