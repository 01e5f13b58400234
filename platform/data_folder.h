#pragma once
// Where the program's own data (pictures, sector maps) lives when it is not in
// the current directory: beside the program as bin/../share/voranex, which holds
// in the build tree and after installation alike, else the installed folder.

#include <filesystem>
#include <optional>

namespace vx {

std::optional<std::filesystem::path> defaultDataDirectory(const char* installedFallback);

}  // namespace vx
