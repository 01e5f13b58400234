/*
 * Renders a screen, draws the line cursor into a copy of the picture and checks that the change is
 * confined to the two lowest lines of the cursor's cell. changedPixels() gives the box around the
 * differences between the two pictures, and the display memory is read before and after to show
 * that the Screen itself stays as it was.
 */
#include "backends/common/line_cursor.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

// The pixels of `after` that differ from `before`, as a bounding box.
struct Changed {
  // An empty box: left and top lie beyond the pictures used here, right and bottom before the
  // first pixel, so the first difference sets all four.
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
  bool operator==(const Changed&) const = default;
};
Changed changedPixels(const ScreenImage& before, const ScreenImage& after) {
  Changed box;
  for (int y = 0; y < after.height; ++y)
    for (int x = 0; x < after.width; ++x) {
      const auto at = static_cast<std::size_t>((y * after.width + x) * 3);
      if (std::equal(after.rgb.begin() + static_cast<std::ptrdiff_t>(at),
                     after.rgb.begin() + static_cast<std::ptrdiff_t>(at + 3),
                     before.rgb.begin() + static_cast<std::ptrdiff_t>(at)))
        continue;
      box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
    }
  return box;
}

struct CursorCase {
  int columns;  // 0: graphics mode
  int row, column;
  Changed underline;
};

TEST(LineCursor, UnderlinesTheCellWhereTheReplyGoesInTheWindowsPictureOnly) {
  // Cells are 8 by 8 pixels: row 21, column 9 gives x from 8 * 8 = 64 to 71 and y from 21 * 8 - 2
  // = 166 to 167.
  const CursorCase cases[] = {
      {0, 1, 1, {0, 6, 7, 7}},         {0, 21, 9, {64, 166, 71, 167}}, {0, 25, 40, {312, 198, 319, 199}},
      {80, 3, 80, {632, 22, 639, 23}}, {80, 25, 1, {0, 198, 7, 199}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column) + (c.columns == 0 ? " graphics" : " text"));
    Screen screen;
    if (c.columns == 0) {
      screen.setGraphicsMode();
      screen.setPalette(0, 1);
    } else {
      screen.setTextMode(c.columns);
    }
    screen.setCursor(c.row, c.column);
    const DisplayMemory memory = screen.memory();
    ScreenImage before, image;
    renderScreen(screen, before);
    image = before;
    drawLineCursor(screen, image);
    EXPECT_EQ(changedPixels(before, image), c.underline);
    const auto at = static_cast<std::size_t>((c.underline.top * image.width + c.underline.left) * 3);
    EXPECT_EQ(image.rgb[at], 0xAA);  // light grey, the colour of the text
    EXPECT_EQ(image.rgb[at + 2], 0xAA);
    EXPECT_EQ(screen.memory(), memory) << "display memory was touched";
  }
}

}  // namespace
}  // namespace vx
