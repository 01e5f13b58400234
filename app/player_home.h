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
// empty or not an absolute path is passed over.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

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

// Makes the folder (and those above it) when missing, private to the user.
// The reason when it cannot be made or is not a folder.
std::optional<std::string> makePlayerFolder(const std::filesystem::path& folder);

}  // namespace vx
