#pragma once
// The screen the game draws on: display memory in graphics mode, a grid of
// characters in the 80-column text mode, the text cursor, and the pen (current
// position and colour) that single pixels, lines and paths share.
//
// Coordinates outside the screen are accepted everywhere: such pixels are simply
// not drawn, and reading one gives -1.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "machine/arc_memo.h"
#include "machine/display_memory.h"
#include "machine/pixel_block.h"

namespace vx {

enum class ScreenMode { Graphics, Text };

inline constexpr int kTextRows = 25;
inline constexpr int kGraphicsTextColumns = 40;
inline constexpr int kWideTextColumns = 80;
inline constexpr std::uint16_t kSolidLine = 0xFFFF;

// Colour of a glyph and of its background when text is written in graphics mode.
inline constexpr int kGraphicsTextColour = 3;
inline constexpr int kGraphicsTextBackground = 0;

class Screen {
 public:
  static constexpr int kFillRowWords = (kScreenWidth + 63) / 64;

  Screen();

  // Modes and palette.
  void setGraphicsMode();
  void setTextMode(int columns);
  void setPalette(int background, int palette);
  void clearScreen();
  ScreenMode mode() const { return mode_; }
  int background() const { return background_; }
  int palette() const { return palette_; }

  // Text output. Rows and columns count from 1.
  void setCursor(int row, int column);
  void printText(std::string_view text, bool newline);
  void putCharacter(char c);  // one character at the cursor, advancing it
  void eraseLastCharacter();  // backspace over the character before the cursor
  void newLine();
  int cursorRow() const { return cursorRow_; }
  int cursorColumn() const { return cursorColumn_; }
  int textColumns() const;
  // The character at a cell of the text screen (80-column mode only).
  char textCell(int row, int column) const;

  // Pixels and the pen.
  void setPixel(int x, int y, int colour);
  int readPixel(int x, int y) const;
  void drawLine(int x1, int y1, int x2, int y2, int colour, std::uint16_t style = kSolidLine);
  void drawBox(int x1, int y1, int x2, int y2, int colour);
  void fillBox(int x1, int y1, int x2, int y2, int colour);
  void floodFill(int x, int y, int fill, int border);
  void drawArc(int cx, int cy, int radius, int colour, double start, double end);
  void drawPath(std::string_view path);
  void grabBlock(int x1, int y1, int x2, int y2, PixelBlock& into) const;
  void putBlock(int x, int y, const PixelBlock& block, PutMode mode);
  int penX() const { return penX_; }
  int penY() const { return penY_; }
  int penColour() const { return penColour_; }

  DisplayMemory& memory() { return memory_; }
  const DisplayMemory& memory() const { return memory_; }

 private:
  // Inline: arcs, paths and the game's own points go a pixel at a time.
  void plot(int x, int y, int colour) {
    if (onScreen(x, y)) putPixel(memory_, x, y, colour);
  }
  void scrollUp();
  void writeCell(int row, int column, char c);
  void blankCell(int row, int column);
  void pathMove(int dx, int dy, int steps, bool draw);

  ScreenMode mode_ = ScreenMode::Graphics;
  int textColumns_ = kGraphicsTextColumns;
  int background_ = 0;
  int palette_ = 1;
  DisplayMemory memory_{};
  std::array<char, kTextRows * kWideTextColumns> textGrid_{};
  int cursorRow_ = 1;
  int cursorColumn_ = 1;
  int penX_ = 0;
  int penY_ = 0;
  int penColour_ = 3;
  // Scratch space of the flood fill, kept so that a fill allocates nothing:
  // a bit a pixel for what the fill has visited, row by row, and its seeds.
  std::array<std::array<std::uint64_t, kFillRowWords>, kScreenHeight> fillVisited_{};
  std::vector<std::uint32_t> fillStack_;
  // The outlines of the arcs drawn last, walked once.
  ArcMemo arcs_;
};

}  // namespace vx
