#include "app/scratch_folder.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vx {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPrefix = "voranex-replay-";
constexpr std::size_t kUniqueLetters = 6;  // mkdtemp's XXXXXX

// Where scratch folders are made, in the order make() tries them.
std::vector<fs::path> scratchPlaces() {
  std::vector<fs::path> places;
  const char* tmpdir = std::getenv("TMPDIR");
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (tmpdir == nullptr || *tmpdir == '\0') {
    if (runtime != nullptr && *runtime == '/') places.emplace_back(runtime);
    places.emplace_back("/dev/shm");
  }
  std::error_code error;
  if (const fs::path temporary = fs::temp_directory_path(error); !error) places.push_back(temporary);
  return places;
}

bool isScratchName(std::string_view name) {
  if (name.size() != kPrefix.size() + kUniqueLetters || name.substr(0, kPrefix.size()) != kPrefix) return false;
  for (const char c : name.substr(kPrefix.size()))
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

// The folder itself, opened without following a link; -1 when it is none.
int openFolder(const fs::path& path) { return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC); }

// Whether `path` still names the folder open as `fd`.
bool stillNamed(int fd, const fs::path& path) {
  struct stat open {
  }, named{};
  return ::fstat(fd, &open) == 0 && ::lstat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
         open.st_ino == named.st_ino;
}

void removeIfLeftOver(const fs::path& path) {
  const int fd = openFolder(path);
  if (fd < 0) return;
  struct stat info {};
  // Locked: a run uses it now. Another user's is never touched.
  if (::fstat(fd, &info) == 0 && info.st_uid == ::geteuid() && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
      stillNamed(fd, path)) {
    std::error_code error;
    fs::remove_all(path, error);
  }
  ::close(fd);
}

}  // namespace

bool ScratchFolder::make(std::string& problem) {
  remove();
  for (const fs::path& place : scratchPlaces()) {
    for (int attempt = 0; attempt < 10; ++attempt) {
      std::string pattern = (place / (std::string(kPrefix) + "XXXXXX")).string();
      if (::mkdtemp(pattern.data()) == nullptr) break;
      const int fd = openFolder(pattern);
      if (fd < 0) {
        ::rmdir(pattern.c_str());
        break;
      }
      while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {}
      // Another run may have taken it for a leftover in the moment before the
      // lock: then it is gone, and another is made.
      if (stillNamed(fd, pattern)) {
        path_ = pattern;
        lock_ = fd;
        return true;
      }
      ::close(fd);
    }
  }
  problem = "no scratch folder can be made in the temporary folder";
  return false;
}

void ScratchFolder::remove() {
  if (path_.empty()) return;
  std::error_code error;
  fs::remove_all(path_, error);
  path_.clear();
  // Let go only once it is gone: no other run takes it for a leftover meanwhile.
  if (lock_ >= 0) ::close(lock_);
  lock_ = -1;
}

void removeScratchLeftovers() {
  for (const fs::path& place : scratchPlaces()) {
    std::error_code error;
    std::vector<fs::path> found;
    for (fs::directory_iterator it(place, error), end; !error && it != end; it.increment(error))
      if (isScratchName(it->path().filename().string())) found.push_back(it->path());
    for (const fs::path& path : found) removeIfLeftOver(path);
  }
}

}  // namespace vx
