#pragma once
// Loads the window module (backends/sdl/window_module.h) when the window is
// asked for: from beside the program (bin/<relative path>/voranex-window.so,
// in the build tree and after installation alike), else from the installed
// folder.

#include <memory>
#include <string>
#include <vector>

#include "backends/sdl/window_backend.h"
#include "backends/sdl/window_keys.h"

namespace vx {

// The window backend, or nothing with the reason (no module, no display).
std::unique_ptr<Backend> openWindowFromModule(const WindowOptions& options, std::string& problem);
// The window's keys for the help; none without the module.
std::vector<KeyHelp> windowKeyHelpFromModule();

}  // namespace vx
