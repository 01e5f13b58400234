/*
 * Draws with path strings and pixel blocks and compares the screen with expected pixels. A path
 * starts from the pen, which setPixel places and colours, and leaves the pen where it ends, so
 * paths can be chained. Blocks are grabbed into a PixelBlock and put back by copying or by XOR.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/screen.h"

namespace vx {
namespace {

// The drawn digits of the instrument panel and the glyphs they must give
// (X colour 1, . colour 0 or untouched).
constexpr std::array<const char*, 10> kDigitPaths = {
    "C0D1U1C1BR1F1D2G1H1U2E1BR3",   "C0D1U1C1BD1E1D4L1R2BR2BU4", "C0D1U1C1BD1E1F1D1G2R2BU4BR2",
    "R2D1G1F1G1L1BR4BU4",           "D2R2U2D4BU4BR2",            "R2L2D2R1F1G1L1BR4BU4",
    "C0D1U1C1BR1G1D2F1E1H1BU2BR3",  "R2D1G1D2BR3BU4",            "C0D1U1C1BR1G1F1E1G1F1D1L2U1BR4BU3",
    "C0D1U1C1BR1G1F1E1U1D4BR2BU4"};
// Indexed by row, digit, column: each line holds one row of all ten digits.
constexpr const char* kGlyphs[5][10] = {
    {".X.", ".X.", ".X.", "XXX", "X.X", "XXX", ".X.", "XXX", ".X.", ".XX"},
    {"X.X", "XX.", "X.X", "..X", "X.X", "X..", "X..", "..X", "X.X", "X.X"},
    {"X.X", ".X.", "..X", ".X.", "XXX", "XX.", "XX.", ".X.", ".X.", ".XX"},
    {"X.X", ".X.", ".X.", "..X", "..X", "..X", "X.X", ".X.", "X.X", "..X"},
    {".X.", "XXX", "XXX", "XX.", "..X", "XX.", ".X.", ".X.", "XXX", "..X"}};

TEST(Paths, DrawTheTenDigitsWithinTheirCellsAndEndOnTheNextCell) {
  for (int digit = 0; digit < 10; ++digit) {
    Screen screen;
    // Gives the pen its place and colour 1, which 3, 4, 5 and 7 rely on, having no C of their own.
    // It also lights the corner, which the other digits clear with C0D1U1. Digit 0 then goes BR1
    // to (101, 50), round its outline back to that point, and BR3 to (104, 50).
    screen.setPixel(100, 50, 1);
    screen.drawPath(kDigitPaths[static_cast<std::size_t>(digit)]);
    EXPECT_EQ(screen.penX(), 104) << digit;
    EXPECT_EQ(screen.penY(), 50) << digit;
    // Looks beyond the 3 by 5 cell so that stray pixels count as errors.
    for (int y = 40; y < 60; ++y)
      for (int x = 90; x < 110; ++x) {
        const bool inCell = x >= 100 && x <= 102 && y >= 50 && y <= 54;
        const bool lit = inCell && kGlyphs[y - 50][digit][x - 100] == 'X';
        EXPECT_EQ(screen.readPixel(x, y), lit ? 1 : 0) << "digit " << digit << " at " << x << "," << y;
      }
  }
}

TEST(Paths, JoinedDigitsAdvanceFourColumnsEach) {
  Screen screen;
  screen.setPixel(102, 6, 1);
  screen.drawPath(std::string(kDigitPaths[0]) + kDigitPaths[9] + kDigitPaths[9] + kDigitPaths[8]);
  // Four digits of 4 columns each: 102 + 16.
  EXPECT_EQ(screen.penX(), 118);
  const int digits[] = {0, 9, 9, 8};
  for (int i = 0; i < 4; ++i)
    for (int row = 0; row < 5; ++row)
      for (int column = 0; column < 3; ++column)
        EXPECT_EQ(screen.readPixel(102 + 4 * i + column, 6 + row),
                  kGlyphs[row][digits[i]][column] == 'X' ? 1 : 0);
}

TEST(Paths, MovesPlotStartAndEndAndBlindMovesPlotNothing) {
  Screen screen;
  screen.setPixel(10, 10, 2);
  // A move of length 0 still plots its start, in the current colour.
  screen.drawPath("R0");
  EXPECT_EQ(screen.readPixel(10, 10), 2);
  screen.drawPath("BR5D3");
  EXPECT_EQ(screen.readPixel(12, 10), 0);
  for (int y = 10; y <= 13; ++y) EXPECT_EQ(screen.readPixel(15, y), 2);
  screen.drawPath("C1F2");
  EXPECT_EQ(screen.readPixel(16, 14), 1);
  EXPECT_EQ(screen.readPixel(17, 15), 1);
  EXPECT_EQ(screen.penColour(), 1);
  // The position may end off the screen and the path goes on from there.
  screen.drawPath("BL100R200");
  // 17 - 100 + 200: the pen passes through x = -83 without being clipped to the edge.
  EXPECT_EQ(screen.penX(), 117);
  EXPECT_EQ(screen.readPixel(0, 15), 1);
}

TEST(Blocks, CopyReplacesAndTheSameXorTwiceRestoresTheScreen) {
  Screen screen;
  screen.drawLine(0, 0, 39, 39, 1);
  screen.drawArc(20, 20, 15, 2, 0, 6.3);
  PixelBlock face;
  screen.grabBlock(39, 39, 0, 0, face);  // corners in any order
  // Both corners belong to the block: 39 - 0 + 1.
  EXPECT_EQ(face.width, 40);
  EXPECT_EQ(face.height, 40);
  PixelBlock before;
  screen.grabBlock(0, 0, 39, 39, before);

  screen.fillBox(100, 100, 160, 160, 3);
  screen.putBlock(110, 110, face, PutMode::Xor);
  // The line lit the block's first pixel in colour 1, so 3 becomes 2 here.
  EXPECT_EQ(screen.readPixel(110, 110), 3 ^ 1);
  screen.putBlock(110, 110, face, PutMode::Xor);
  for (int y = 100; y <= 160; ++y)
    for (int x = 100; x <= 160; ++x) ASSERT_EQ(screen.readPixel(x, y), 3);

  // Wipes the source with a colour other than 0, so the copy must also write the block's zero
  // pixels.
  screen.fillBox(0, 0, 39, 39, 3);
  screen.putBlock(0, 0, face, PutMode::Copy);
  PixelBlock after;
  screen.grabBlock(0, 0, 39, 39, after);
  EXPECT_EQ(after.pixels, before.pixels);
  screen.putBlock(300, 190, face, PutMode::Copy);  // partly off the screen
  // Column 300 + 19 and row 190 + 9: what fits is drawn and the rest is cut off.
  EXPECT_EQ(screen.readPixel(319, 199), face.at(19, 9));
}

}  // namespace
}  // namespace vx
