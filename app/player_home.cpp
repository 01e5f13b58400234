/*
 * Works out from the environment where an installed program keeps its files and settings, and
 * makes that folder. The environment comes in as a function, so the path rules can be run without
 * touching the real one. playerFolder decides whether a run uses the home at all; makePlayerFolder
 * is a separate, later step, and the only one here that changes the disk.
 */
#include "app/player_home.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

namespace vx {

namespace fs = std::filesystem;

namespace {

// An XDG base folder: the variable when it holds an absolute path, else the
// fallback under $HOME.
std::optional<fs::path> baseFolder(const Environment& environment, const char* variable, const char* underHome) {
  // A relative value falls through to HOME: with XDG_DATA_HOME=data and HOME=/home/u the data base
  // is /home/u/.local/share.
  const char* value = environment(variable);
  if (value != nullptr && value[0] != '\0' && fs::path(value).is_absolute()) return fs::path(value);
  const char* home = environment("HOME");
  if (home == nullptr || home[0] == '\0') return std::nullopt;
  return fs::path(home) / underHome;
}

}  // namespace

Environment processEnvironment() {
  return [](const char* name) -> const char* { return std::getenv(name); };
}

std::optional<fs::path> playerDataHome(const Environment& environment) {
  const auto base = baseFolder(environment, "XDG_DATA_HOME", ".local/share");
  if (!base) return std::nullopt;
  return *base / "voranex";
}

std::optional<fs::path> settingsFilePath(const Environment& environment) {
  const auto base = baseFolder(environment, "XDG_CONFIG_HOME", ".config");
  if (!base) return std::nullopt;
  return *base / "voranex" / "voranex.conf";
}

bool runsFromBuildTree(const fs::path& program, const fs::path& buildTree) {
  std::error_code error;
  const fs::path tree = fs::weakly_canonical(buildTree, error);
  // An empty tree has no components, so the comparison below would take any program as inside it.
  if (error || tree.empty()) return false;
  const fs::path self = fs::weakly_canonical(program, error);
  if (error) return false;
  // Compared by whole path components: /src/build holds /src/build/bin/x but not /src/build2/x,
  // which a comparison of plain text would let through.
  const auto [treeEnd, selfAt] = std::mismatch(tree.begin(), tree.end(), self.begin(), self.end());
  (void)selfAt;
  return treeEnd == tree.end();
}

std::optional<fs::path> playerFolder(const HomeQuestion& question, const Environment& environment) {
  if (question.dirGiven || question.headless || !question.installed) return std::nullopt;
  return playerDataHome(environment);
}

std::optional<std::string> makePlayerFolder(const fs::path& folder) {
  std::error_code error;
  // Follows links, so a link to a folder is accepted; a folder already there keeps its
  // permissions.
  if (fs::is_directory(folder, error)) return std::nullopt;
  // symlink_status does not follow links, so a link that leads nowhere is reported here too.
  if (fs::exists(fs::symlink_status(folder, error)) && !fs::is_directory(folder, error))
    return folder.string() + " is not a folder";
  fs::create_directories(folder, error);
  if (error) return folder.string() + " cannot be made: " + error.message();
  // Replaces the mode of the last folder alone; parents just made keep the mode they were created
  // with.
  fs::permissions(folder, fs::perms::owner_all, error);
  return std::nullopt;
}

}  // namespace vx
