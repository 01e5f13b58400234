#pragma once
// The text of `voranex --help` beyond the options, and the manual page made
// from the same text: how the program is run, the game's keys and the
// window's keys.

#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "platform/sdl/window_keys.h"

namespace vx {

inline constexpr const char* kProgramSummary =
    "VORANEX - a jet combat flight simulator for a 320 x 200 four-colour screen";

// The ways to run the program, a line each.
std::vector<std::string> usageLines();

// What follows the options in --help: the usage, the game's keys and the
// window's keys (none in a build without a window).
std::string helpFooter(const std::vector<KeyHelp>& windowKeys);

// The manual page (troff, section 6) of the program: the summary, the usage,
// the options of `app` and the keys.
std::string manualPage(const CLI::App& app, const std::vector<KeyHelp>& windowKeys, const std::string& version);

}  // namespace vx
