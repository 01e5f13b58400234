#pragma once
// Screenshots of the window: the picture as the screen holds it (320 x 200,
// or 640 x 200 for the 80-column text screen), one PNG file a key press,
// numbered voranex-001.png, voranex-002.png, ... under the first free number:
// nothing is ever overwritten, nor any link followed.

#include <filesystem>
#include <optional>
#include <string>

#include "backends/common/settings.h"
#include "machine/screen.h"

namespace vx {

// Writes the screen as the next screenshot; its path, or nothing with the
// reason (naming the file) in `problem`, and nothing left under the name.
// At 320 x 200 the picture is the screen's own pixels, marked to be seen at
// 4:3; at any other size it is that size, 4:3 in whole pixels
// (screenshot_size.h).
std::optional<std::filesystem::path> saveScreenshot(const Screen& screen, const std::filesystem::path& directory,
                                                    std::string& problem, const ScreenshotSize& size = {320, 200});

}  // namespace vx
