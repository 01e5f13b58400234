#pragma once
// Where a run keeps the player's files (the pilot record, screenshots,
// recordings, the printer output) and where the settings file lives.
//
// An installed program keeps them in one folder whatever the current folder:
// $XDG_DATA_HOME/voranex, else ~/.local/share/voranex, made on the first run.
// The program counts as installed when it does not run from the build tree it
// was built in (its own path lies outside that folder): a run from the
// source tree (tools/play.sh) keeps its folder, and so does a headless run,
// and --dir always says where.
//
// The settings: $XDG_CONFIG_HOME/voranex/voranex.conf, else
// ~/.config/voranex/voranex.conf. As the XDG rules say, a variable that is
// empty or not an absolute path is passed over (and, when it is not empty,
// the run says so once: homeNotes).

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vx {

// The environment, for tests: the value of a variable, or nullptr.
using Environment = std::function<const char*(const char*)>;
Environment processEnvironment();

// $XDG_DATA_HOME/voranex or ~/.local/share/voranex; nothing without either.
std::optional<std::filesystem::path> playerDataHome(const Environment& environment);
// $XDG_CONFIG_HOME/voranex/voranex.conf or ~/.config/voranex/voranex.conf.
std::optional<std::filesystem::path> settingsFilePath(const Environment& environment);

// Whether `program` lies inside `buildTree` (both made absolute and normal).
bool runsFromBuildTree(const std::filesystem::path& program, const std::filesystem::path& buildTree);

struct HomeQuestion {
  bool dirGiven = false;  // --dir on the command line
  bool headless = false;
  bool installed = false;  // not run from its build tree
};

// The folder the game runs in, or nothing for the folder given (--dir, or
// the current one).
std::optional<std::filesystem::path> playerFolder(const HomeQuestion& question, const Environment& environment);

// What a run tells once, before it starts, about where its files go as the
// environment has it: an XDG variable passed over (not an absolute path) and
// where the files go instead, or that there is no place at all (the player's
// files then stay in the current folder; the settings are not kept). Only for
// what the run uses: the data home for an installed window run without
// --dir, the settings for any window run.
std::vector<std::string> homeNotes(const HomeQuestion& question, const Environment& environment);

// Makes the folder (and those above it) when missing, private to the user.
// The reason when it cannot be made: what stands in the way (a link to
// nothing, something that is not a folder), else why the system refused.
std::optional<std::string> makePlayerFolder(const std::filesystem::path& folder);

}  // namespace vx
