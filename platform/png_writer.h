#pragma once
#include <filesystem>
#include <string>

#include "platform/screen_image.h"

namespace vx {

// Writes the image as an 8-bit RGB PNG. False, with a reason, on failure.
bool writePng(const std::filesystem::path& path, const ScreenImage& image, std::string* problem);

}  // namespace vx
