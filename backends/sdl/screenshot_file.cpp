#include "backends/sdl/screenshot_file.h"

#include <cstdio>
#include <system_error>

#include "backends/common/png_writer.h"
#include "backends/sdl/screenshot_size.h"
#include "machine/screen_image.h"

namespace vx {

std::filesystem::path nextScreenshotPath(const std::filesystem::path& directory) {
  for (int number = 1;; ++number) {
    char name[32];
    std::snprintf(name, sizeof name, "voranex-%03d.png", number);
    std::error_code error;
    const auto path = directory / name;
    // A directory that cannot be looked into gives its first name: writing
    // there then fails with the reason.
    if (!std::filesystem::exists(path, error) || error) return path;
  }
}

std::optional<std::filesystem::path> saveScreenshot(const Screen& screen, const std::filesystem::path& directory,
                                                    std::string& problem, const ScreenshotSize& size) {
  ScreenImage image;
  renderScreen(screen, image);
  const auto path = nextScreenshotPath(directory);
  if (size.periodPixels()) {
    if (!writePng(path, image, &problem, PixelShape::FourByThreeScreen)) return std::nullopt;
    return path;
  }
  ScreenImage sized;
  scaleToSize(image, size.width, size.height, sized);
  if (!writePng(path, sized, &problem, PixelShape::Square)) return std::nullopt;
  return path;
}

}  // namespace vx
