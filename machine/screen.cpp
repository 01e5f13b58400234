/*
 * Sets the screen's mode and palette, clears it, and draws its pixels and boxes. Both mode changes
 * end in clearScreen, which wipes pixels and characters alike and homes the cursor, but leaves the
 * pen and palette alone. Drawing is clipped to the screen, while the pen keeps the coordinates it
 * was given.
 */
#include "machine/screen.h"
#include "machine/display_memory.h"

#include <algorithm>

namespace vx {

Screen::Screen() { textGrid_.fill(' '); }

void Screen::setGraphicsMode() {
  mode_ = ScreenMode::Graphics;
  textColumns_ = kGraphicsTextColumns;
  clearScreen();
}

void Screen::setTextMode(int columns) {
  mode_ = ScreenMode::Text;
  textColumns_ = columns <= kGraphicsTextColumns ? kGraphicsTextColumns : kWideTextColumns;
  clearScreen();
}

void Screen::setPalette(int background, int palette) {
  background_ = background & 15;
  palette_ = palette & 1;
}

void Screen::clearScreen() {
  memory_.fill(0);
  textGrid_.fill(' ');
  cursorRow_ = 1;
  cursorColumn_ = 1;
}

int Screen::textColumns() const { return textColumns_; }

char Screen::textCell(int row, int column) const {
  if (row < 1 || row > kTextRows || column < 1 || column > textColumns_) return ' ';
  // Rows lie 80 cells apart even when 40 columns are in use: row 2, column 1 is cell 80.
  return textGrid_[static_cast<std::size_t>((row - 1) * kWideTextColumns + (column - 1))];
}

void Screen::setPixel(int x, int y, int colour) {
  plot(x, y, colour);
  penX_ = x;
  penY_ = y;
  penColour_ = colour & 3;
}

int Screen::readPixel(int x, int y) const { return onScreen(x, y) ? pixelAt(memory_, x, y) : -1; }

void Screen::drawBox(int x1, int y1, int x2, int y2, int colour) {
  const int left = std::min(x1, x2), right = std::max(x1, x2);
  const int top = std::min(y1, y2), bottom = std::max(y1, y2);
  const int shownLeft = std::max(left, 0), shownRight = std::min(right, kScreenWidth - 1);
  for (const int y : {top, bottom})
    if (y >= 0 && y < kScreenHeight && shownLeft <= shownRight) putRowSpan(memory_, y, shownLeft, shownRight, colour);
  // The sides use the unclipped left and right, so a box from x -5 to 10 shows no left side
  // instead of a false one at 0.
  for (int y = top; y <= bottom; ++y) {
    plot(left, y, colour);
    plot(right, y, colour);
  }
  penX_ = x2;
  penY_ = y2;
  penColour_ = colour & 3;
}

void Screen::fillBox(int x1, int y1, int x2, int y2, int colour) {
  const int left = std::max(std::min(x1, x2), 0), right = std::min(std::max(x1, x2), kScreenWidth - 1);
  const int top = std::max(std::min(y1, y2), 0), bottom = std::min(std::max(y1, y2), kScreenHeight - 1);
  // A box wholly beyond the right edge, say x 330 to 340, clips to left 330 and right 319 and
  // draws nothing.
  if (left <= right)
    for (int y = top; y <= bottom; ++y) putRowSpan(memory_, y, left, right, colour);
  penX_ = x2;
  penY_ = y2;
  penColour_ = colour & 3;
}

}  // namespace vx
