// The entry points of the window module (window_module.h).
#include "backends/sdl/window_module.h"

#include <type_traits>

#include "backends/sdl/window_backend.h"
#include "backends/sdl/window_keys.h"

#define VORANEX_MODULE_ENTRY extern "C" __attribute__((visibility("default")))

VORANEX_MODULE_ENTRY vx::Backend* voranexOpenWindow(const vx::WindowOptions& options, std::string& problem) {
  return vx::openWindowBackend(options, problem).release();
}

VORANEX_MODULE_ENTRY void voranexWindowKeyHelp(std::vector<vx::KeyHelp>& help) { help = vx::windowKeyHelp(); }

// The entries have the types the program calls them by.
static_assert(std::is_same_v<decltype(&voranexOpenWindow), vx::OpenWindowEntry>);
static_assert(std::is_same_v<decltype(&voranexWindowKeyHelp), vx::WindowKeyHelpEntry>);
