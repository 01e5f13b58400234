/*
 * Checks path drawing and block copying by reading pixels back from a screen. A path starts from
 * the pen, so each path test first sets a pixel to give the pen its place and colour. Blocks are
 * grabbed from the screen and put back by copy or XOR.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "instruments/digit_paths_data.h"
#include "machine/screen.h"
#include "tests/support/digit_glyphs.h"

namespace vx {
namespace {

// The drawn digits of the instrument panel, as the data supplies them, against
// the glyphs they must give.
std::string digitPath(int digit) { return std::string(kDigitPathTexts[static_cast<std::size_t>(digit)]); }
char glyphAt(int digit, int row, int column) {
  return test::kDigitGlyphs[static_cast<std::size_t>(digit)][static_cast<std::size_t>(row)]
                           [static_cast<std::size_t>(column)];
}

TEST(Paths, DrawTheTenDigitsWithinTheirCellsAndEndOnTheNextCell) {
  for (int digit = 0; digit < 10; ++digit) {
    Screen screen;
    screen.setPixel(100, 50, 1);
    screen.drawPath(digitPath(digit));
    EXPECT_EQ(screen.penX(), 104) << digit;
    EXPECT_EQ(screen.penY(), 50) << digit;
    // The area checked reaches beyond the 3 by 5 cell, so a stray pixel around the digit fails
    // too.
    for (int y = 40; y < 60; ++y)
      for (int x = 90; x < 110; ++x) {
        const bool inCell = x >= 100 && x <= 102 && y >= 50 && y <= 54;
        const bool lit = inCell && glyphAt(digit, y - 50, x - 100) == 'X';
        EXPECT_EQ(screen.readPixel(x, y), lit ? 1 : 0) << "digit " << digit << " at " << x << "," << y;
      }
  }
}

TEST(Paths, JoinedDigitsAdvanceFourColumnsEach) {
  Screen screen;
  screen.setPixel(102, 6, 1);
  screen.drawPath(digitPath(0) + digitPath(9) + digitPath(9) + digitPath(8));
  EXPECT_EQ(screen.penX(), 118);
  const int digits[] = {0, 9, 9, 8};
  for (int i = 0; i < 4; ++i)
    for (int row = 0; row < 5; ++row)
      for (int column = 0; column < 3; ++column)
        EXPECT_EQ(screen.readPixel(102 + 4 * i + column, 6 + row), glyphAt(digits[i], row, column) == 'X' ? 1 : 0);
}

TEST(Paths, MovesPlotStartAndEndAndBlindMovesPlotNothing) {
  Screen screen;
  screen.setPixel(10, 10, 2);
  screen.drawPath("R0");
  EXPECT_EQ(screen.readPixel(10, 10), 2);
  // The blind move takes the pen from x 10 to 15; D3 then draws from y 10 to 13, its start
  // included.
  screen.drawPath("BR5D3");
  EXPECT_EQ(screen.readPixel(12, 10), 0);
  for (int y = 10; y <= 13; ++y) EXPECT_EQ(screen.readPixel(15, y), 2);
  // From (15, 13) the diagonal takes two steps down and right to (17, 15), and the new colour
  // stays with the pen.
  screen.drawPath("C1F2");
  EXPECT_EQ(screen.readPixel(16, 14), 1);
  EXPECT_EQ(screen.readPixel(17, 15), 1);
  EXPECT_EQ(screen.penColour(), 1);
  // The position may end off the screen and the path goes on from there.
  screen.drawPath("BL100R200");
  // 17 - 100 + 200 = 117, and the part of the line from x 0 on shows.
  EXPECT_EQ(screen.penX(), 117);
  EXPECT_EQ(screen.readPixel(0, 15), 1);
}

TEST(Blocks, CopyReplacesAndTheSameXorTwiceRestoresTheScreen) {
  Screen screen;
  screen.drawLine(0, 0, 39, 39, 1);
  screen.drawArc(20, 20, 15, 2, 0, 6.3);
  PixelBlock face;
  screen.grabBlock(39, 39, 0, 0, face);  // corners in any order
  EXPECT_EQ(face.width, 40);
  EXPECT_EQ(face.height, 40);
  PixelBlock before;
  screen.grabBlock(0, 0, 39, 39, before);

  screen.fillBox(100, 100, 160, 160, 3);
  screen.putBlock(110, 110, face, PutMode::Xor);
  // The block's corner has colour 1 from the diagonal line, so XOR over 3 gives 2.
  EXPECT_EQ(screen.readPixel(110, 110), 3 ^ 1);
  screen.putBlock(110, 110, face, PutMode::Xor);
  for (int y = 100; y <= 160; ++y)
    for (int x = 100; x <= 160; ++x) ASSERT_EQ(screen.readPixel(x, y), 3);

  // On a ground of colour 3, a copy that skipped the block's zero pixels would fail the
  // comparison.
  screen.fillBox(0, 0, 39, 39, 3);
  screen.putBlock(0, 0, face, PutMode::Copy);
  PixelBlock after;
  screen.grabBlock(0, 0, 39, 39, after);
  EXPECT_EQ(after.pixels, before.pixels);
  screen.putBlock(300, 190, face, PutMode::Copy);  // partly off the screen
  // Only 20 columns and 10 rows fit, so the screen's corner shows block column 319 - 300 = 19 and
  // row 199 - 190 = 9.
  EXPECT_EQ(screen.readPixel(319, 199), face.at(19, 9));
}

}  // namespace
}  // namespace vx
