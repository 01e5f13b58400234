#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "machine/screen_image.h"

namespace vx {

// How the pixels of an image are meant to be seen.
enum class PixelShape {
  Square,
  // The whole image fills a 4:3 screen, as the period monitor showed it: a
  // 320 x 200 pixel is 5/6 as wide as tall, a 640 x 200 one 5/12. The PNG
  // says so (its pHYs chunk), and viewers that honour it show it at 4:3.
  FourByThreeScreen,
};

// The image as the bytes of an 8-bit RGB PNG; nothing when no memory.
std::optional<std::string> encodePng(const ScreenImage& image, PixelShape shape = PixelShape::Square);

// Writes the image as an 8-bit RGB PNG, whole or not at all (as every output
// is written: platform/output_files.h). False, with a reason, on failure.
bool writePng(const std::filesystem::path& path, const ScreenImage& image, std::string* problem,
              PixelShape shape = PixelShape::Square);

}  // namespace vx
