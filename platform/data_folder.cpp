#include "platform/data_folder.h"

#include <system_error>

namespace vx {

namespace fs = std::filesystem;

std::optional<fs::path> defaultDataDirectory(const char* installedFallback) {
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (!error) {
    const fs::path beside = program.parent_path().parent_path() / "share" / "voranex";
    if (fs::is_directory(beside, error)) return beside;
  }
  if (installedFallback != nullptr && fs::is_directory(installedFallback, error)) return fs::path(installedFallback);
  return std::nullopt;
}

}  // namespace vx
