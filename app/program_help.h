#pragma once
// The text of `voranex --help` beyond the options, and the manual page made
// from the same text: how the program is run, the game's keys and the
// window's keys.

#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "backends/sdl/window_keys.h"

namespace vx {

inline constexpr const char* kProgramSummary =
    "VORANEX - a jet combat flight simulator for a 320 x 200 four-colour screen";

inline constexpr const char* kProgramDescription =
    "A launch from the carrier's steam catapult, needle gauges, an attitude indicator, a map of six "
    "sectors that turns into a radar scope in combat, a gun and sidewinders, and a landing back on the "
    "deck. It runs in a window (sharp pixels at the 4:3 aspect of a period monitor) or headless from a "
    "script, deterministically. The pictures and maps are looked for in --dir, then beside the program "
    "(share/games/voranex once installed, share/voranex in a build); the pilot record PLAYER.DAT, "
    "screenshots and printer.txt go to --dir (--out for the last two).";

// The ways to run the program, a line each.
std::vector<std::string> usageLines();

// What follows the options in --help: the usage, the game's keys and the
// window's keys (none in a build without a window).
std::string helpFooter(const std::vector<KeyHelp>& windowKeys);

// The manual page (troff, section 6) of the program: the summary, the usage,
// the options of `app` and the keys.
std::string manualPage(const CLI::App& app, const std::vector<KeyHelp>& windowKeys, const std::string& version);

}  // namespace vx
