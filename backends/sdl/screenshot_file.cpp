#include "backends/sdl/screenshot_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <unistd.h>

#include "backends/common/png_writer.h"
#include "machine/screen_image.h"
#include "platform/output_files.h"

namespace vx {

namespace {
constexpr int kMostScreenshots = 999999;

std::filesystem::path numberedName(const std::filesystem::path& directory, int number) {
  char name[32];
  std::snprintf(name, sizeof name, "voranex-%03d.png", number);
  return directory / name;
}
}  // namespace

std::optional<std::filesystem::path> saveScreenshot(const Screen& screen, const std::filesystem::path& directory,
                                                    std::string& problem) {
  ScreenImage image;
  renderScreen(screen, image);
  const auto bytes = encodePng(image, PixelShape::FourByThreeScreen);
  if (!bytes) {
    problem = "the PNG could not be made";
    return std::nullopt;
  }
  // The first free number, taken by creating it: whatever stands under a
  // name (a file, a folder, a link even to nothing) keeps the name taken.
  for (int number = 1; number <= kMostScreenshots; ++number) {
    const auto path = numberedName(directory, number);
    const int fd = createNewFile(path);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      problem = path.string() + " cannot be created: " + std::strerror(errno);
      return std::nullopt;
    }
    if (writeAndClose(fd, *bytes)) return path;
    problem = path.string() + " cannot be written: " + std::strerror(errno);
    ::unlink(path.c_str());  // nothing half-written is left under the name
    return std::nullopt;
  }
  problem = numberedName(directory, kMostScreenshots).string() + " and every name before it are taken";
  return std::nullopt;
}

}  // namespace vx
