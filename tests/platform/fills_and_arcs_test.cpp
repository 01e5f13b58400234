/*
 * Draws outlines, fills and arcs on a fresh Screen and reads pixels back, so no test depends on
 * another. The shapes are small enough for exact counts, and counting over the whole screen also
 * catches paint that landed elsewhere. The arc tests lean on the fill: colour poured into a circle
 * shows a gap by reaching the outside.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/screen.h"

namespace vx {
namespace {

int count(const Screen& screen, int colour) {
  int n = 0;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) n += screen.readPixel(x, y) == colour;
  return n;
}

TEST(FloodFill, StaysInsideAFrameAndRepaintsOtherColoursThere) {
  Screen screen;
  screen.drawBox(157, 128, 220, 164, 3);
  screen.drawLine(160, 140, 200, 150, 1);  // a map line inside the window
  screen.setPixel(10, 10, 2);              // something outside
  screen.floodFill(189, 146, 0, 3);
  EXPECT_EQ(count(screen, 1), 0);
  EXPECT_EQ(screen.readPixel(10, 10), 2);
  screen.floodFill(189, 146, 2, 3);
  // The frame itself is not repainted, so the inside spans x 158 to 219 and y 129 to 163, 62 by
  // 35. The extra one is the pixel at (10, 10), which already had colour 2.
  EXPECT_EQ(count(screen, 2), 62 * 35 + 1);
  EXPECT_EQ(screen.readPixel(156, 146), 0);
}

TEST(FloodFill, SpreadsFourConnectedSoADiagonalStopsIt) {
  Screen screen;
  screen.drawLine(0, 50, 50, 0, 3);  // one pixel thick, diagonal
  screen.floodFill(5, 5, 1, 3);
  EXPECT_EQ(screen.readPixel(5, 5), 1);
  EXPECT_EQ(screen.readPixel(40, 40), 0);
  // Painted are the pixels with x + y below 50: 50 in row 0, 49 in row 1, down to 1 in row 49.
  EXPECT_EQ(count(screen, 1), 50 * 51 / 2);
}

TEST(FloodFill, ABorderColouredOrOffScreenSeedFillsNothing) {
  Screen screen;
  screen.drawBox(10, 10, 20, 20, 3);
  screen.floodFill(10, 15, 1, 3);
  screen.floodFill(-1, 15, 1, 3);
  screen.floodFill(15, 200, 1, 3);
  EXPECT_EQ(count(screen, 1), 0);
  // A fill whose colour is the border's still ends.
  screen.floodFill(15, 15, 3, 3);
  // Border and inside together: x and y both run from 10 to 20.
  EXPECT_EQ(count(screen, 3), 11 * 11);
}

TEST(Arcs, AFullCircleIsClosedForEveryRadiusUpToTwentyFive) {
  for (int r = 1; r <= 25; ++r) {
    Screen screen;
    // The angles leave about 0.04 radians open, one pixel's length at radius 25, which rounding to
    // pixels must close.
    screen.drawArc(160, 96, r, 3, 0.04, 2 * 3.14159f);
    screen.floodFill(160, 96, 1, 3);
    EXPECT_EQ(screen.readPixel(0, 0), 0) << "radius " << r << " leaks";
    EXPECT_EQ(screen.readPixel(160 + r + 1, 96), 0) << r;
    EXPECT_EQ(screen.readPixel(160, 96 - static_cast<int>(std::lround(r * 214.0 / 256.0)) - 1), 0) << r;
  }
}

TEST(Arcs, SmallRadiiAndTheEllipseShape) {
  Screen screen;
  screen.drawArc(50, 50, 0, 1, 0, 6.3);
  EXPECT_EQ(count(screen, 1), 1);
  EXPECT_EQ(screen.readPixel(50, 50), 1);

  Screen one;
  one.drawArc(50, 50, 1, 1, 0.04, 6.28318);
  EXPECT_EQ(count(one, 1), 4);
  for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) EXPECT_EQ(one.readPixel(50 + dx, 50 + dy), 1);

  Screen wide;
  wide.drawArc(160, 100, 24, 1, 0, 2 * std::numbers::pi);
  EXPECT_EQ(wide.readPixel(184, 100), 1);
  EXPECT_EQ(wide.readPixel(136, 100), 1);
  EXPECT_EQ(wide.readPixel(160, 80), 1);  // 24 x 214 / 256 = 20.06 down
  EXPECT_EQ(wide.readPixel(160, 120), 1);
  // Without the vertical squeeze the top would be at 100 - 24 = 76.
  EXPECT_EQ(wide.readPixel(160, 76), 0);
}

TEST(Arcs, RunCounterClockwiseAndThroughZeroWhenStartIsAboveEnd) {
  Screen upper;
  upper.drawArc(100, 100, 10, 1, 0, std::numbers::pi);  // 3 o'clock over the top to 9 o'clock
  for (int y = 101; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) ASSERT_NE(upper.readPixel(x, y), 1) << x << "," << y;
  EXPECT_EQ(upper.readPixel(100, 92), 1);
  EXPECT_EQ(upper.readPixel(110, 100), 1);  // both ends plotted
  EXPECT_EQ(upper.readPixel(90, 100), 1);

  Screen through;
  through.drawArc(100, 100, 10, 1, 5.3, 1.0);  // the arc through 3 o'clock
  EXPECT_EQ(through.readPixel(110, 100), 1);
  // 9 o'clock is at pi, between 1.0 and 5.3, so it is off this arc.
  EXPECT_EQ(through.readPixel(90, 100), 0);
  // 10 x 0.540 rounds to 5 and 8.36 x 0.841 to 7, so the end is at (105, 93).
  const int endX = 100 + static_cast<int>(std::lround(10 * std::cos(1.0)));
  const int endY = 100 - static_cast<int>(std::lround(10 * 214.0 / 256.0 * std::sin(1.0)));
  EXPECT_EQ(through.readPixel(endX, endY), 1);
}

}  // namespace
}  // namespace vx
