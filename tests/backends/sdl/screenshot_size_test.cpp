/*
 * Scales striped pictures whose colours tell each pixel's own column and row, then reads back
 * which source pixel every examined output pixel came from. Counting these shows whether the
 * scaling repeats the columns and rows evenly.
 */
#include "backends/sdl/screenshot_size.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vx {
namespace {

// A picture of stripes one pixel wide, column by column and row by row.
ScreenImage stripes(int width, int height) {
  ScreenImage image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 3))};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      auto* p = &image.rgb[static_cast<std::size_t>((y * width + x) * 3)];
      // The column needs two channels, as it passes 255: x = 300 is stored as 44 here and 1 in
      // p[2], and read back as 44 + 256. The rows, 200 at most, fit in one.
      p[0] = static_cast<std::uint8_t>(x % 256);
      p[1] = static_cast<std::uint8_t>(y);
      p[2] = static_cast<std::uint8_t>(x / 256);
    }
  return image;
}

TEST(ScreenshotSize, EveryPixelIsAScreenPixelAndEachScreenPixelIsThereAWholeNumberOfTimes) {
  struct Case {
    int fromWidth, fromHeight, width, height;
  };
  for (const Case c : {Case{320, 200, 1280, 960}, Case{640, 200, 1280, 960}, Case{320, 200, 640, 480},
                       Case{320, 200, 1600, 1200}, Case{640, 200, 960, 720}}) {
    SCOPED_TRACE(std::to_string(c.fromWidth) + " to " + std::to_string(c.width));
    ScreenImage scaled;
    scaleToSize(stripes(c.fromWidth, c.fromHeight), c.width, c.height, scaled);
    ASSERT_EQ(scaled.width, c.width);
    ASSERT_EQ(scaled.height, c.height);
    ASSERT_EQ(scaled.rgb.size(), static_cast<std::size_t>(c.width * c.height * 3));
    // Across: the columns of the screen in order, each as often as the next
    // or one more; down the same.
    std::vector<int> across(static_cast<std::size_t>(c.fromWidth)), down(static_cast<std::size_t>(c.fromHeight));
    // Starting at -1 forces the first output column to show source column 0.
    int lastX = -1;
    for (int x = 0; x < c.width; ++x) {
      const auto* p = &scaled.rgb[static_cast<std::size_t>(x * 3)];
      const int from = p[0] + 256 * p[2];
      // This must stop the test, because the value is used as an index into across below.
      ASSERT_LT(from, c.fromWidth);
      EXPECT_TRUE(from == lastX || from == lastX + 1) << "in order, none left out, at " << x;
      lastX = from;
      ++across[static_cast<std::size_t>(from)];
    }
    for (int y = 0; y < c.height; ++y) ++down[scaled.rgb[static_cast<std::size_t>(y * c.width * 3 + 1)]];
    for (const auto* counts : {&across, &down}) {
      // 200 rows on 960 lines is 4.8 each: 160 rows drawn five times and 40 drawn four times, a
      // spread of one.
      const auto [low, high] = std::minmax_element(counts->begin(), counts->end());
      EXPECT_GE(*low, 1);
      EXPECT_LE(*high - *low, 1) << "every screen pixel as wide (or tall) as the next, within one";
    }
  }
}

}  // namespace
}  // namespace vx
