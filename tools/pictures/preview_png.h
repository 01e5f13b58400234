#pragma once
// A picture as a person sees it on a 4:3 screen: each pixel three wide and
// 3.6 high on average (320 x 200 shown as 960 x 720), without blur.

#include <filesystem>
#include <string>

#include "machine/screen.h"

namespace vx::tools {

bool writePreviewPng(const Screen& screen, const std::filesystem::path& path, std::string* problem);

}  // namespace vx::tools
