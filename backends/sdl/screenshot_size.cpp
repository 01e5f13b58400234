/*
 * Resamples a picture to a given size by nearest pixel, in 64-bit whole numbers; `from` and `to`
 * must be different objects, as `to` is resized before `from` is read.
 */
#include "backends/sdl/screenshot_size.h"

#include <cstddef>
#include <cstdint>

namespace vx {

void scaleToSize(const ScreenImage& from, int width, int height, ScreenImage& to) {
  to.width = width;
  to.height = height;
  to.rgb.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
  // The odd numerator 2y + 1 stays below 2 * height, so sy stays below from.height without a
  // clamp. From 200 rows to 960, y = 4 gives 1800 / 1920 = 0 and y = 5 gives 2200 / 1920 = 1.
  for (int y = 0; y < height; ++y) {
    // The source pixel under the centre of this one, in whole numbers.
    const std::int64_t sy =
        (2 * static_cast<std::int64_t>(y) + 1) * from.height / (2 * static_cast<std::int64_t>(height));
    for (int x = 0; x < width; ++x) {
      const std::int64_t sx =
          (2 * static_cast<std::int64_t>(x) + 1) * from.width / (2 * static_cast<std::int64_t>(width));
      const auto source = static_cast<std::size_t>((sy * from.width + sx) * 3);
      const auto target =
          (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
      for (std::size_t c = 0; c < 3; ++c) to.rgb[target + c] = from.rgb[source + c];
    }
  }
}

}  // namespace vx
