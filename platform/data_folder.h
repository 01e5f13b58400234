#pragma once
// Where the program's own data (pictures, sector maps) lives when it is not in
// the current directory: beside the program, as the install lays it out
// (games/../share/games/voranex by default) or as the build tree does
// (bin/../share/voranex), else in the folder it was configured to install to.

#include <filesystem>
#include <optional>

namespace vx {

// The first folder of: `program`'s folder joined with `installedBesideProgram`
// (skipped when empty), `program`'s folder's parent joined with share/voranex,
// and `installed` (skipped when empty).
std::optional<std::filesystem::path> findDataDirectory(const std::filesystem::path& program,
                                                       const std::filesystem::path& installedBesideProgram,
                                                       const std::filesystem::path& installed);

// findDataDirectory for the running program (/proc/self/exe); only `installed`
// is looked at when the program's own path is unknown.
std::optional<std::filesystem::path> defaultDataDirectory(const char* installedBesideProgram, const char* installed);

}  // namespace vx
