#pragma once
// The window as a module of its own: SDL and the libraries it brings (the
// display servers, the sound servers) are loaded only when a window is asked
// for, so a headless run starts without them. The program loads the module
// by its file name and finds these two entry points in it.

#include <string>
#include <vector>

#include "backends/sdl/window_backend.h"
#include "backends/sdl/window_keys.h"

namespace vx {

inline constexpr const char* kWindowModuleFile = "voranex-window.so";
inline constexpr const char* kOpenWindowEntry = "voranexOpenWindow";
inline constexpr const char* kWindowKeyHelpEntry = "voranexWindowKeyHelp";

// Opens the window backend (the caller owns it), or nothing with the reason.
using OpenWindowEntry = Backend* (*)(const WindowOptions& options, std::string& problem);
// The window's keys as the help lists them.
using WindowKeyHelpEntry = void (*)(std::vector<KeyHelp>& help);

}  // namespace vx
