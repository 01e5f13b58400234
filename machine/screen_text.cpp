// Text on the screen: 40 x 25 cells of 8 x 8 pixels in graphics mode (each
// character replaces its whole cell, glyph colour 3 on colour 0), 80 x 25
// characters in text mode.
#include <algorithm>

#include "machine/display_memory.h"
#include "machine/font.h"
#include "machine/screen.h"

namespace vx {

namespace {
// Two display bytes for one glyph row: each set bit becomes a pixel of colour 3.
std::uint16_t expandGlyphRow(std::uint8_t bits) {
  std::uint16_t out = 0;
  for (int bit = 7; bit >= 0; --bit) {
    out = static_cast<std::uint16_t>(out << 2);
    if ((bits >> bit) & 1) out = static_cast<std::uint16_t>(out | kGraphicsTextColour);
  }
  return out;
}
}  // namespace

void Screen::setCursor(int row, int column) {
  cursorRow_ = std::clamp(row, 1, kTextRows);
  cursorColumn_ = std::clamp(column, 1, textColumns_);
}

void Screen::writeCell(int row, int column, char c) {
  if (mode_ == ScreenMode::Text) {
    textGrid_[static_cast<std::size_t>((row - 1) * kWideTextColumns + (column - 1))] = c;
    return;
  }
  const Glyph& glyph = glyphFor(c);
  const int x = (column - 1) * 8;
  for (int line = 0; line < 8; ++line) {
    const int y = (row - 1) * 8 + line;
    const std::uint16_t pixels = expandGlyphRow(glyph[static_cast<std::size_t>(line)]);
    const std::size_t offset = displayOffset(x, y);
    memory_[offset] = static_cast<std::uint8_t>(pixels >> 8);
    memory_[offset + 1] = static_cast<std::uint8_t>(pixels & 0xFF);
  }
}

void Screen::blankCell(int row, int column) { writeCell(row, column, ' '); }

void Screen::scrollUp() {
  if (mode_ == ScreenMode::Text) {
    std::copy(textGrid_.begin() + kWideTextColumns, textGrid_.end(), textGrid_.begin());
    std::fill(textGrid_.end() - kWideTextColumns, textGrid_.end(), ' ');
    return;
  }
  for (int y = 0; y < kScreenHeight - 8; ++y) {
    const auto from = memory_.begin() + static_cast<std::ptrdiff_t>(displayOffset(0, y + 8));
    std::copy(from, from + kBytesPerRow, memory_.begin() + static_cast<std::ptrdiff_t>(displayOffset(0, y)));
  }
  for (int y = kScreenHeight - 8; y < kScreenHeight; ++y) {
    const auto row = memory_.begin() + static_cast<std::ptrdiff_t>(displayOffset(0, y));
    std::fill(row, row + kBytesPerRow, std::uint8_t{0});
  }
}

void Screen::newLine() {
  cursorColumn_ = 1;
  if (cursorRow_ == kTextRows) {
    scrollUp();
  } else {
    ++cursorRow_;
  }
}

void Screen::putCharacter(char c) {
  writeCell(cursorRow_, cursorColumn_, c);
  // Writing the last column moves the cursor to the next row at once.
  if (++cursorColumn_ > textColumns_) newLine();
}

void Screen::eraseLastCharacter() {
  if (cursorColumn_ > 1) {
    --cursorColumn_;
  } else if (cursorRow_ > 1) {
    --cursorRow_;
    cursorColumn_ = textColumns_;
  } else {
    return;
  }
  blankCell(cursorRow_, cursorColumn_);
}

void Screen::printText(std::string_view text, bool newline) {
  // A piece that does not fit in the rest of the row starts on the next row,
  // unless the cursor already stands at a row's start.
  const auto rest = static_cast<std::size_t>(textColumns_ - cursorColumn_ + 1);
  if (cursorColumn_ > 1 && text.size() > rest) newLine();
  for (const char c : text) putCharacter(c);
  if (newline) newLine();
}

}  // namespace vx
