#include "app/scratch_folder.h"

#include <cstdlib>
#include <system_error>
#include <vector>

#include <stdlib.h>

namespace vx {

namespace fs = std::filesystem;

bool ScratchFolder::make(std::string& problem) {
  std::vector<fs::path> places;
  const char* tmpdir = std::getenv("TMPDIR");
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (tmpdir == nullptr || *tmpdir == '\0') {
    if (runtime != nullptr && *runtime == '/') places.emplace_back(runtime);
    places.emplace_back("/dev/shm");
  }
  std::error_code error;
  if (const fs::path temporary = fs::temp_directory_path(error); !error) places.push_back(temporary);
  for (const fs::path& place : places) {
    std::string pattern = (place / "voranex-replay-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) continue;
    path_ = pattern;
    return true;
  }
  problem = "no scratch folder can be made in the temporary folder";
  return false;
}

void ScratchFolder::remove() {
  if (path_.empty()) return;
  std::error_code error;
  fs::remove_all(path_, error);
  path_.clear();
}

}  // namespace vx
