#pragma once
// The program's command line: what a run is asked to do, or why it will not
// run at all. Every error is one line and exit status 2; --help is status 0.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "backends/common/settings_declaration.h"
#include "backends/sdl/window_keys.h"

namespace vx {

struct CommandLine {
  bool headless = false;
  std::string script;
  std::filesystem::path dir = ".";
  bool dirGiven = false;                         // --dir was given (else an installed run finds its own home)
  std::string data;                              // empty: the default data folder; "none": --dir alone
  std::filesystem::path out;                     // empty: --dir (or, with --draw, missing)
  std::int64_t startClockMs = 12 * 3600 * 1000;  // --clock
  std::int64_t maxPasses = 100000;
  std::int64_t maxYields = 1000000;
  int pace = declaredDefault(SettingName::Pace);
  bool paceGiven = false;  // --pace was given: it stands over the settings for this run
  bool fullscreen = false;
  bool integerScale = false;  // whole multiples of 320 x 240 only
  KeyboardSettings keyboard;
  std::string draw;
  std::optional<std::filesystem::path> wav;  // --wav: the headless run's sound
  // --speaker-filter on|off: the speaker in its case; unset, the window's
  // setting (on by default) and on for --wav.
  std::optional<bool> speakerFilter;
  std::filesystem::path record;  // --record: the recording's file
  bool noRecord = false;         // --no-record
  std::filesystem::path replay;  // --replay: the recording to play back
  bool timedemo = false;         // --timedemo, with --replay
  // --manual-page FILE, which the build runs: FILE, and the page to write there.
  std::filesystem::path manualPageFile;
  std::string manualPage;
};

inline constexpr int kExitCommandLine = 2;

// The answer to a command line that asks for no run: the help text or the
// version (status 0, for standard output) or an error (status 2, one line for
// standard error).
struct CommandLineExit {
  int status = kExitCommandLine;
  std::string text;
};

// `windowKeys`: the window's keys for the help (none in a build without the
// window).
std::variant<CommandLine, CommandLineExit> parseCommandLine(int argc, const char* const* argv,
                                                            const std::vector<KeyHelp>& windowKeys = {});

}  // namespace vx
