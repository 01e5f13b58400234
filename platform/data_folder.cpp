/*
 * Tries candidate folders in order and returns the first that exists; defaultDataDirectory feeds
 * findDataDirectory the running program's path and turns null arguments into empty paths, which
 * are passed over.
 */
#include "platform/data_folder.h"

#include <system_error>

namespace vx {

namespace fs = std::filesystem;

namespace {

bool isFolder(const fs::path& path) {
  std::error_code error;
  // With an error_code, a path that cannot be examined counts as no folder instead of throwing.
  return !path.empty() && fs::is_directory(path, error);
}

}  // namespace

std::optional<fs::path> findDataDirectory(const fs::path& program, const fs::path& installedBesideProgram,
                                          const fs::path& installed) {
  if (!program.empty()) {
    const fs::path folder = program.parent_path();
    if (!installedBesideProgram.empty()) {
      // Folds ".." away as text: /usr/games with ../share/games/voranex becomes
      // /usr/share/games/voranex.
      const fs::path beside = (folder / installedBesideProgram).lexically_normal();
      if (isFolder(beside)) return beside;
    }
    const fs::path inBuildTree = folder.parent_path() / "share" / "voranex";
    if (isFolder(inBuildTree)) return inBuildTree;
  }
  if (isFolder(installed)) return installed;
  return std::nullopt;
}

std::optional<fs::path> defaultDataDirectory(const char* installedBesideProgram, const char* installed) {
  std::error_code error;
  fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (error) program.clear();
  return findDataDirectory(program, installedBesideProgram != nullptr ? installedBesideProgram : "",
                           installed != nullptr ? installed : "");
}

}  // namespace vx
