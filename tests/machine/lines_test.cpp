#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "machine/screen.h"
#include "tests/machine/random_picture.h"

namespace vx {
namespace {

using Pixels = std::set<std::pair<int, int>>;

Pixels pixelsOf(const Screen& screen, int colour) {
  Pixels out;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      if (screen.readPixel(x, y) == colour) out.insert({x, y});
  return out;
}

Pixels line(int x1, int y1, int x2, int y2, std::uint16_t style = kSolidLine) {
  Screen screen;
  screen.drawLine(x1, y1, x2, y2, 1, style);
  return pixelsOf(screen, 1);
}

TEST(Lines, IncludeBothEndsAndGiveTheSamePixelsWhicheverEndComesFirst) {
  const int ends[][4] = {{0, 160, 90, 124}, {319, 160, 232, 124}, {100, 100, 104, 101}, {10, 10, 10, 40},
                         {5, 5, 60, 5},     {0, 0, 319, 199},     {50, 20, 20, 190},    {7, 7, 7, 7}};
  for (const auto& e : ends) {
    const Pixels forward = line(e[0], e[1], e[2], e[3]);
    EXPECT_TRUE(forward.count({e[0], e[1]}));
    EXPECT_TRUE(forward.count({e[2], e[3]}));
    const std::size_t expected = static_cast<std::size_t>(std::max(std::abs(e[2] - e[0]), std::abs(e[3] - e[1])) + 1);
    EXPECT_EQ(forward.size(), expected);
    EXPECT_EQ(forward, line(e[2], e[3], e[0], e[1]));
  }
}

TEST(Lines, ClipPointByPointOffTheScreen) {
  EXPECT_EQ(line(-100, 14, 400, 14).size(), 320u);
  EXPECT_TRUE(line(-30000, -30000, -29000, -29500).empty());
  const Pixels crossing = line(-10, -10, 10, 10);
  EXPECT_EQ(crossing.size(), 11u);
  EXPECT_TRUE(crossing.count({0, 0}));
}

TEST(Lines, ApplyTheStyleFromTheLeftEndBitFifteenFirst) {
  // The gun tracers: FF00 then 00FF draw complementary dashes of 8 pixels.
  const Pixels dashes = line(0, 160, 90, 124, 0xFF00);
  const Pixels gaps = line(90, 124, 0, 160, 0x00FF);  // same line named from the other end
  const Pixels solid = line(0, 160, 90, 124);
  EXPECT_TRUE(dashes.count({0, 160}));  // bit 15 at the left end
  EXPECT_FALSE(gaps.count({0, 160}));
  EXPECT_EQ(dashes.size() + gaps.size(), solid.size());
  for (const auto& p : dashes) EXPECT_FALSE(gaps.count(p));
  // Pixel i from the left end is plotted exactly when bit 15 - i mod 16 is set.
  std::vector<std::pair<int, int>> ordered(solid.begin(), solid.end());
  for (std::size_t i = 0; i < ordered.size(); ++i) EXPECT_EQ(dashes.count(ordered[i]) == 1, (i % 16) < 8) << i;
}

TEST(Lines, AVerticalStyleStartsAtTheFirstEndNamed) {
  // The deck's centre line: 0F0F and F0F0 from the upper end.
  const Pixels down = line(160, 85, 160, 120, 0x0F0F);
  for (int y = 85; y <= 120; ++y) EXPECT_EQ(down.count({160, y}) == 1, ((y - 85) / 4) % 2 == 1) << y;
  const Pixels up = line(160, 120, 160, 85, 0x0F0F);
  for (int y = 85; y <= 120; ++y) EXPECT_EQ(up.count({160, y}) == 1, ((120 - y) / 4) % 2 == 1) << y;
  const Pixels complement = line(160, 85, 160, 120, 0xF0F0);
  for (const auto& p : down) EXPECT_FALSE(complement.count(p));
  EXPECT_EQ(down.size() + complement.size(), 36u);
}

TEST(Lines, AZeroStyleBitLeavesThePixelAndTheLineSetsThePen) {
  Screen screen;
  screen.fillBox(0, 50, 319, 50, 2);
  screen.drawLine(0, 50, 31, 50, 1, 0xF000);
  for (int x = 0; x < 32; ++x) EXPECT_EQ(screen.readPixel(x, 50), (x % 16) < 4 ? 1 : 2) << x;
  EXPECT_EQ(screen.penX(), 31);
  EXPECT_EQ(screen.penY(), 50);
  EXPECT_EQ(screen.penColour(), 1);
}

// The line a pixel at a time, as its definition gives it: traced from its
// upper end, the style applied from the left end (a vertical line's from the
// first end named), each pixel clipped on its own.
void referenceLine(DisplayMemory& memory, int x1, int y1, int x2, int y2, int colour, std::uint16_t style) {
  int ax = x1, ay = y1, bx = x2, by = y2;
  const bool swapped = ay > by || (ay == by && ax > bx);
  if (swapped) {
    std::swap(ax, bx);
    std::swap(ay, by);
  }
  const bool styleFromStart = (x1 == x2) ? !swapped : ax < bx;
  const int dx = std::abs(bx - ax), dy = by - ay;
  const int sx = bx >= ax ? 1 : -1;
  const int steps = std::max(dx, dy);
  int x = ax, y = ay, err = dx - dy;
  for (int i = 0; i <= steps; ++i) {
    const int bit = styleFromStart ? i : steps - i;
    if (((style >> (15 - bit % 16)) & 1) && onScreen(x, y)) putPixel(memory, x, y, colour);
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

TEST(Lines, LinesAndBoxesWriteThePixelsOfTheirDefinitionOnAnyPicture) {
  // Rows (the byte-at-a-time path), columns and slopes with ends on and off
  // the screen and on every pixel of a byte, solid and styled, over a picture
  // of every colour; boxes and filled boxes the same way.
  test::SeededNumbers numbers(777);
  auto next = [&numbers](int range) { return numbers.next(range); };
  Screen screen;
  test::paintEveryPixel(screen, numbers);
  DisplayMemory expected = screen.memory();
  for (int i = 0; i < 4000; ++i) {
    const int x1 = next(360) - 20, y1 = next(240) - 20;
    const int shape = next(3);
    const int x2 = shape == 1 ? x1 : next(360) - 20, y2 = shape == 0 ? y1 : next(240) - 20;
    const int colour = next(4);
    const auto style = next(3) == 0 ? static_cast<std::uint16_t>(next(65536)) : kSolidLine;
    screen.drawLine(x1, y1, x2, y2, colour, style);
    referenceLine(expected, x1, y1, x2, y2, colour, style);
    ASSERT_TRUE(screen.memory() == expected) << "line (" << x1 << ", " << y1 << ") - (" << x2 << ", " << y2 << ")";
    EXPECT_EQ(screen.penX(), x2);
    EXPECT_EQ(screen.penY(), y2);
  }
  for (int i = 0; i < 1000; ++i) {
    const int x1 = next(360) - 20, y1 = next(240) - 20, x2 = next(360) - 20, y2 = next(240) - 20;
    const int colour = next(4);
    if (i % 2 == 0) {
      screen.drawBox(x1, y1, x2, y2, colour);
      for (const auto& [ax, ay, bx, by] :
           {std::array{x1, y1, x2, y1}, {x1, y2, x2, y2}, {x1, y1, x1, y2}, {x2, y1, x2, y2}})
        referenceLine(expected, ax, ay, bx, by, colour, kSolidLine);
    } else {
      screen.fillBox(x1, y1, x2, y2, colour);
      for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y)
        referenceLine(expected, x1, y, x2, y, colour, kSolidLine);
    }
    ASSERT_TRUE(screen.memory() == expected)
        << (i % 2 ? "filled " : "") << "box (" << x1 << ", " << y1 << ") - (" << x2 << ", " << y2 << ")";
    EXPECT_EQ(screen.penX(), x2);
  }
}

}  // namespace
}  // namespace vx
