// The digit paths: their texts, and the glyphs they draw from a dot set at the
// top-left pixel of the cell.

#include <gtest/gtest.h>

#include "tests/support/digit_glyphs.h"

#include <array>
#include <string>
#include <string_view>

#include "instruments/digit_paths_data.h"

namespace vx {
namespace {

// Checks the ten digit paths first as text, then as pictures. Canvas carries out the path commands
// on a small grid: a test sets the start dot with setPixel, runs drawPath, then compares glyphRow
// with kDigitGlyphs and looks at where x and y ended. The dot has to come before the path, because
// the texts for 3, 4, 5 and 7 hold no C command and draw in whatever colour is current.
TEST(DigitPaths, TextsAsTabled) {
  constexpr std::array<std::string_view, 10> kExpected = {
      "C0D1U1C1BR1F1D2G1H1U2E1BR3",
      "C0D1U1C1BD1E1D4L1R2BR2BU4",
      "C0D1U1C1BD1E1F1D1G2R2BU4BR2",
      "R2D1G1F1G1L1BR4BU4",
      "D2R2U2D4BU4BR2",
      "R2L2D2R1F1G1L1BR4BU4",
      "C0D1U1C1BR1G1D2F1E1H1BU2BR3",
      "R2D1G1D2BR3BU4",
      "C0D1U1C1BR1G1F1E1G1F1D1L2U1BR4BU3",
      "C0D1U1C1BR1G1F1E1U1D4BR2BU4",
  };
  for (std::size_t digit = 0; digit < 10; ++digit) {
    EXPECT_EQ(kDigitPathTexts[digit], kExpected[digit]) << "digit " << digit;
  }
}

// A small canvas that follows the path rules: a move of n steps plots n + 1
// pixels, B moves without plotting, C sets the colour.
struct Canvas {
  static constexpr int kWidth = 24;
  static constexpr int kHeight = 9;
  std::array<std::array<int, kWidth>, kHeight> pixels{};  // -1 untouched
  int x = 0;
  int y = 0;
  int colour = 0;
  bool outside = false;

  // Untouched needs a value of its own: the paths that open with C0 really draw in colour 0, and
  // the zeros left by pixels{} would look the same.
  Canvas() {
    for (auto& line : pixels) line.fill(-1);
  }
  // A pixel off the canvas is dropped and remembered in outside, which stays set, so one check
  // after drawing covers the whole path.
  void plot(int px, int py) {
    if (px < 0 || px >= kWidth || py < 0 || py >= kHeight) {
      outside = true;
      return;
    }
    pixels[static_cast<std::size_t>(py)][static_cast<std::size_t>(px)] = colour;
  }
  // The colour is stored before plot, which reads it; colour and position then carry over into
  // drawPath.
  void setPixel(int px, int py, int c) {
    colour = c;
    x = px;
    y = py;
    plot(px, py);
  }
  void drawPath(std::string_view path) {
    std::size_t i = 0;
    // Reads digits at the shared index i and leaves i on the next command. Without digits it gives
    // 0, and a plotting move of 0 steps still plots the current pixel.
    auto number = [&] {
      int value = 0;
      while (i < path.size() && path[i] >= '0' && path[i] <= '9') value = value * 10 + (path[i++] - '0');
      return value;
    };
    while (i < path.size()) {
      char command = path[i++];
      if (command == 'C') {
        colour = number();
        continue;
      }
      // B silences just the one move after it: in BR1F1 the step right plots nothing and the
      // diagonal plots again.
      const bool blank = command == 'B';
      if (blank) command = path[i++];
      int dx = 0, dy = 0;
      switch (command) {
        case 'U': dy = -1; break;
        case 'D': dy = 1; break;
        case 'L': dx = -1; break;
        case 'R': dx = 1; break;
        case 'E':
          dx = 1;
          dy = -1;
          break;
        case 'F':
          dx = 1;
          dy = 1;
          break;
        case 'G':
          dx = -1;
          dy = 1;
          break;
        case 'H':
          dx = -1;
          dy = -1;
          break;
        default: ADD_FAILURE() << "unknown command " << command; return;
      }
      const int steps = number();
      // Step 0 plots the start pixel again in the current colour. For digit 2 from (2, 2), C0D1U1
      // leaves (2, 3) in colour 0; after C1BD1 the move E1 starts there and turns it to 1.
      for (int k = 0; k <= steps; ++k) {
        if (!blank) plot(x + dx * k, y + dy * k);
      }
      x += dx * steps;
      y += dy * steps;
    }
  }
  // Rows of the 3 x 5 cell at (left, top): X colour 1, . anything else.
  std::string glyphRow(int left, int top, int row) const {
    // There is no bounds check here, so the caller must keep left + 2 below kWidth and top + row
    // below kHeight.
    std::string text;
    for (int column = left; column < left + 3; ++column) {
      text += pixels[static_cast<std::size_t>(top + row)][static_cast<std::size_t>(column)] == 1 ? 'X' : '.';
    }
    return text;
  }
};

using test::kDigitGlyphs;

TEST(DigitPaths, EachPathDrawsItsGlyphAndEndsAtTheNextCell) {
  for (int digit = 0; digit < 10; ++digit) {
    SCOPED_TRACE("digit " + std::to_string(digit));
    Canvas canvas;
    canvas.setPixel(2, 2, 1);
    canvas.drawPath(kDigitPathTexts[static_cast<std::size_t>(digit)]);
    EXPECT_FALSE(canvas.outside);
    // Three columns of glyph and one of gap: 2 + 4 = 6. For digit 0 the column runs 2, 3, 4, 4, 3,
    // 2, 2, 3, 6.
    EXPECT_EQ(canvas.x, 6);
    EXPECT_EQ(canvas.y, 2);
    for (int row = 0; row < 5; ++row) {
      EXPECT_EQ(canvas.glyphRow(2, 2, row),
                kDigitGlyphs[static_cast<std::size_t>(digit)][static_cast<std::size_t>(row)])
          << "row " << row;
    }
    // Nothing outside the cell is touched.
    for (int py = 0; py < Canvas::kHeight; ++py) {
      for (int px = 0; px < Canvas::kWidth; ++px) {
        const bool inCell = px >= 2 && px <= 4 && py >= 2 && py <= 6;
        if (!inCell) {
          EXPECT_EQ(canvas.pixels[static_cast<std::size_t>(py)][static_cast<std::size_t>(px)], -1)
              << "pixel " << px << ", " << py;
        }
      }
    }
    // The start dot stays only where the glyph uses it.
    const bool cornerUsed = kDigitGlyphs[static_cast<std::size_t>(digit)][0][0] == 'X';
    // An unused dot ends as 0 and not -1, since C0D1U1 paints over it.
    EXPECT_EQ(canvas.pixels[2][2], cornerUsed ? 1 : 0);
  }
}

TEST(DigitPaths, JoinedPathsDrawANumberLeftToRight) {
  Canvas canvas;
  canvas.setPixel(1, 1, 1);
  std::string joined;
  for (const int digit : {0, 9, 9, 8}) joined += kDigitPathTexts[static_cast<std::size_t>(digit)];
  canvas.drawPath(joined);
  EXPECT_FALSE(canvas.outside);
  // Four cells of four columns: 1 + 4 * 4 = 17. The last glyph fills columns 13 to 15, well within
  // the canvas.
  EXPECT_EQ(canvas.x, 17);
  EXPECT_EQ(canvas.y, 1);
  const int digits[] = {0, 9, 9, 8};
  for (int place = 0; place < 4; ++place) {
    for (int row = 0; row < 5; ++row) {
      EXPECT_EQ(canvas.glyphRow(1 + 4 * place, 1, row),
                kDigitGlyphs[static_cast<std::size_t>(digits[place])][static_cast<std::size_t>(row)])
          << "place " << place << ", row " << row;
    }
  }
}

}  // namespace
}  // namespace vx
