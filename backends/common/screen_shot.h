#pragma once
// Screenshots of a scripted run: NAME.png (the screen in its colours),
// NAME.txt (the text that can be read off it) and NAME.bin (display memory in
// the picture file format).

#include <filesystem>
#include <string>

#include "machine/screen.h"

namespace vx {

// Each file that cannot be written is told on the standard error by its
// name; false when any could not.
bool writeScreenShot(const Screen& screen, const std::filesystem::path& outDirectory, const std::string& name);

}  // namespace vx
