#include "app/player_home.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

namespace vx {

namespace fs = std::filesystem;

namespace {

// An XDG base folder: its variable, and its place under $HOME when the
// variable gives none.
struct XdgBase {
  const char* variable;
  const char* underHome;
};
constexpr XdgBase kDataBase{"XDG_DATA_HOME", ".local/share"};
constexpr XdgBase kConfigBase{"XDG_CONFIG_HOME", ".config"};

bool isSet(const char* value) { return value != nullptr && value[0] != '\0'; }

// The variable set but passed over: not an absolute path.
bool passedOver(const char* value) { return isSet(value) && !fs::path(value).is_absolute(); }

// The variable when it holds an absolute path, else the fallback under $HOME.
std::optional<fs::path> baseFolder(const Environment& environment, const XdgBase& base) {
  const char* value = environment(base.variable);
  if (isSet(value) && !passedOver(value)) return fs::path(value);
  const char* home = environment("HOME");
  if (!isSet(home)) return std::nullopt;
  return fs::path(home) / base.underHome;
}

// The note for one base folder, if there is one to tell. `found`: what the
// run uses in it; `goesTo`: how the files' place is told ("the settings are
// kept in"); `nowhere`: what follows when there is no place at all.
std::optional<std::string> baseNote(const Environment& environment, const XdgBase& base,
                                    const std::optional<fs::path>& found, const char* goesTo, const char* nowhere) {
  const char* value = environment(base.variable);
  const std::string passed =
      passedOver(value) ? std::string(base.variable) + " is passed over (" + value + " is not an absolute path)" : "";
  if (found) {
    if (passed.empty()) return std::nullopt;
    return passed + ": " + goesTo + " " + found->string();
  }
  if (!passed.empty()) return std::string(nowhere) + ": " + passed + " and HOME is not set";
  return std::string(nowhere) + ": neither " + base.variable + " nor HOME is set";
}

// What stands where `folder` or a folder above it should be, looked at from
// the nearest one that is there: a link to nothing, or something that is no
// folder. Nothing when the rest of the path can be made.
std::optional<std::string> inTheWay(const fs::path& folder) {
  for (fs::path at = folder; !at.empty(); at = at.parent_path()) {
    std::error_code error;
    const fs::file_status own = fs::symlink_status(at, error);
    if (!fs::exists(own)) {
      if (at == at.parent_path()) break;
      continue;
    }
    const fs::file_status followed = fs::status(at, error);
    if (fs::is_symlink(own) && !fs::exists(followed)) {
      if (followed.type() != fs::file_type::not_found)
        return at.string() + " is a link that cannot be followed: " + error.message();
      const fs::path target = fs::read_symlink(at, error);
      return at.string() + " is a link to nothing (" + target.string() + " is not there)";
    }
    if (!fs::is_directory(followed)) return at.string() + " is not a folder";
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

Environment processEnvironment() {
  return [](const char* name) -> const char* { return std::getenv(name); };
}

std::optional<fs::path> playerDataHome(const Environment& environment) {
  const auto base = baseFolder(environment, kDataBase);
  if (!base) return std::nullopt;
  return *base / "voranex";
}

std::optional<fs::path> settingsFilePath(const Environment& environment) {
  const auto base = baseFolder(environment, kConfigBase);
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

std::vector<std::string> homeNotes(const HomeQuestion& question, const Environment& environment) {
  std::vector<std::string> notes;
  if (!question.dirGiven && !question.headless && question.installed) {
    if (auto note = baseNote(environment, kDataBase, playerDataHome(environment), "the player's files go to",
                             "the player's files stay in the current folder"))
      notes.push_back(std::move(*note));
  }
  if (!question.headless) {
    if (auto note = baseNote(environment, kConfigBase, settingsFilePath(environment), "the settings are kept in",
                             "the settings are not kept"))
      notes.push_back(std::move(*note));
  }
  return notes;
}

std::optional<std::string> makePlayerFolder(const fs::path& folder) {
  std::error_code error;
  if (fs::is_directory(folder, error)) return std::nullopt;
  if (auto obstacle = inTheWay(folder)) return obstacle;
  fs::create_directories(folder, error);
  if (error) return folder.string() + " cannot be made: " + error.message();
  fs::permissions(folder, fs::perms::owner_all, error);
  return std::nullopt;
}

}  // namespace vx
