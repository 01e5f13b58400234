#pragma once
// Screenshots of the window: the picture as the screen holds it (320 x 200,
// or 640 x 200 for the 80-column text screen), one PNG file a key press,
// numbered voranex-001.png, voranex-002.png, ... under the first free number:
// nothing is ever overwritten, nor any link followed.

#include <filesystem>
#include <optional>
#include <string>

#include "machine/screen.h"

namespace vx {

// Writes the screen as the next screenshot; its path, or nothing with the
// reason (naming the file) in `problem`, and nothing left under the name.
std::optional<std::filesystem::path> saveScreenshot(const Screen& screen, const std::filesystem::path& directory,
                                                    std::string& problem);

}  // namespace vx
