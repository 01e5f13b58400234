/*
 * Prints pieces of text on a screen and reads the rows back as characters to see where they
 * landed. The cursor carries over from one printText to the next, so a piece's place depends on
 * those before it. A true second argument ends the line after the piece. Rows and columns count
 * from 1, pixels from 0.
 */
#include <gtest/gtest.h>

#include "machine/font.h"
#include "machine/screen.h"
#include "machine/screen_reading.h"

namespace vx {
namespace {

// Skips r - 1 line ends, so the text must have at least r rows. The last row needs no line end
// after it, since substr stops at the end of the text.
std::string row(const Screen& screen, int r) {
  std::string text = screenText(screen);
  std::size_t at = 0;
  for (int i = 1; i < r; ++i) at = text.find('\n', at) + 1;
  return text.substr(at, text.find('\n', at) - at);
}

TEST(TextOutput, APieceThatDoesNotFitStartsOnTheNextRow) {
  Screen screen;
  screen.setGraphicsMode();
  screen.setCursor(10, 10);
  // The piece has 36 characters, but from column 10 of 40 only 31 cells are left, so it moves down
  // whole instead of being split.
  screen.printText("THE REASON YOU CRASHED IS BECAUSE...", true);
  EXPECT_EQ(row(screen, 10), "");
  EXPECT_EQ(row(screen, 11), "THE REASON YOU CRASHED IS BECAUSE...");
  EXPECT_EQ(screen.cursorRow(), 12);
  EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST(TextOutput, PiecesOnOneLineFollowTheRowRule) {
  Screen screen;
  screen.setGraphicsMode();
  screen.setCursor(10, 10);
  screen.printText("  HELLO ", false);
  screen.printText("AIRMAN", false);
  screen.printText(" ", false);
  screen.printText("A NAME LONGER THAN THE REST", true);  // 27 characters, 16 cells left
  EXPECT_EQ(row(screen, 10), "           HELLO AIRMAN");
  EXPECT_EQ(row(screen, 11), "A NAME LONGER THAN THE REST");
}

TEST(TextOutput, ALongPieceWrapsAndTheLastColumnMovesTheCursorAtOnce) {
  Screen screen;
  screen.setTextMode(80);
  // The 80th character already takes the cursor to row 2, and the line end then takes it to row 3,
  // where "next" appears.
  const std::string eighty(80, '*');
  screen.printText(eighty, true);  // the period machine left an empty row here
  screen.printText("next", true);
  EXPECT_EQ(screen.textCell(1, 80), '*');
  EXPECT_EQ(row(screen, 2), "");
  EXPECT_EQ(row(screen, 3), "next");
  screen.clearScreen();
  screen.printText(std::string(100, 'a'), true);
  EXPECT_EQ(row(screen, 1), std::string(80, 'a'));
  EXPECT_EQ(row(screen, 2), std::string(20, 'a'));
}

TEST(TextOutput, TheBottomRowScrollsTheScreenUp) {
  for (const bool graphics : {true, false}) {
    Screen screen;
    if (graphics)
      screen.setGraphicsMode();
    else
      screen.setTextMode(80);
    for (int i = 1; i <= 26; ++i) screen.printText("LINE " + std::to_string(i), true);
    EXPECT_EQ(row(screen, 1), "LINE 3") << graphics;
    EXPECT_EQ(row(screen, 23), "LINE 25") << graphics;
    EXPECT_EQ(row(screen, 24), "LINE 26") << graphics;
    EXPECT_EQ(row(screen, 25), "") << graphics;
    EXPECT_EQ(screen.cursorRow(), 25);
  }
}

TEST(TextOutput, AGraphicsCellIsReplacedWholeGlyphThreeOnZero) {
  Screen screen;
  screen.setGraphicsMode();
  // The box covers two cells in colour 2, so a clear glyph bit must turn its pixel to 0, not leave
  // it. Bit 7 of a glyph row is the leftmost pixel.
  screen.fillBox(0, 0, 15, 7, 2);
  screen.printText("A", false);
  const Glyph& glyph = glyphFor('A');
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      EXPECT_EQ(screen.readPixel(x, y), ((glyph[static_cast<std::size_t>(y)] >> (7 - x)) & 1) ? 3 : 0);
  EXPECT_EQ(screen.readPixel(8, 0), 2);  // the next cell is untouched
  EXPECT_EQ(row(screen, 1), "A\x7F");    // a cell of other colours reads as 0x7F
}

}  // namespace
}  // namespace vx
