/*
 * Paints an underline two pixels high at the text cursor's cell, straight into the RGB picture.
 */
#include "backends/common/line_cursor.h"

namespace vx {

namespace {
constexpr int kCell = 8;
constexpr int kCursorRows = 2;
constexpr Rgb kTextModeColour{0xAA, 0xAA, 0xAA};
}  // namespace

void drawLineCursor(const Screen& screen, ScreenImage& image) {
  // Columns and rows count from 1: column 1, row 25 gives left 0 and top 198, so pixel rows 198
  // and 199 are painted.
  const int left = (screen.cursorColumn() - 1) * kCell;
  const int top = screen.cursorRow() * kCell - kCursorRows;
  // A cell cut by an edge is skipped whole, as the loops below do no clipping.
  if (left < 0 || top < 0 || left + kCell > image.width || top + kCursorRows > image.height) return;
  const Rgb colour =
      screen.mode() == ScreenMode::Graphics ? paletteColours(screen)[kGraphicsTextColour] : kTextModeColour;
  for (int y = top; y < top + kCursorRows; ++y)
    for (int x = left; x < left + kCell; ++x) {
      std::uint8_t* pixel = image.rgb.data() + static_cast<std::size_t>((y * image.width + x) * 3);
      pixel[0] = colour.r;
      pixel[1] = colour.g;
      pixel[2] = colour.b;
    }
}

}  // namespace vx
