/*
 * Renders the screen at its own size, stretches that to 960 x 720 by picking one source pixel for
 * each output pixel, and returns the PNG writer's result.
 */
#include "tools/pictures/preview_png.h"

#include "backends/common/png_writer.h"
#include "machine/screen_image.h"

namespace vx::tools {

namespace {
constexpr int kPreviewWidth = 960;
constexpr int kPreviewHeight = 720;
}  // namespace

bool writePreviewPng(const Screen& screen, const std::filesystem::path& path, std::string* problem) {
  ScreenImage plain;
  renderScreen(screen, plain);
  ScreenImage scaled;
  scaled.width = kPreviewWidth;
  scaled.height = kPreviewHeight;
  scaled.rgb.resize(static_cast<std::size_t>(kPreviewWidth * kPreviewHeight * 3));
  for (int y = 0; y < kPreviewHeight; ++y) {
    // Rounding down repeats rows unevenly: of 200 rows, row 0 fills y 0..3 and row 2 only y 8..10.
    // The last y, 719, gives row 199, still inside the source.
    const int sy = y * plain.height / kPreviewHeight;
    for (int x = 0; x < kPreviewWidth; ++x) {
      const int sx = x * plain.width / kPreviewWidth;
      const auto from = static_cast<std::size_t>((sy * plain.width + sx) * 3);
      const auto to = static_cast<std::size_t>((y * kPreviewWidth + x) * 3);
      for (std::size_t c = 0; c < 3; ++c) scaled.rgb[to + c] = plain.rgb[from + c];
    }
  }
  return writePng(path, scaled, problem);
}

}  // namespace vx::tools
