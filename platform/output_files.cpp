#include "platform/output_files.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vx {

namespace fs = std::filesystem;

namespace {

std::string reason(int error) { return std::strerror(error); }

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether `path` still names the file open as `fd`.
bool stillNamed(int fd, const fs::path& path) {
  struct stat open {
  }, named{};
  return ::fstat(fd, &open) == 0 && ::lstat(path.c_str(), &named) == 0 && sameFile(open, named);
}

fs::path folderOf(const fs::path& target) {
  return target.parent_path().empty() ? fs::path(".") : target.parent_path();
}

// Temporaries are named "<name>.new-XXXXXX" beside the file.
constexpr std::string_view kTemporaryMark = ".new-";
constexpr std::size_t kTemporarySuffix = 6;

// The target's name of a temporary's, or nothing when `entry` is none.
std::optional<std::string_view> targetOfTemporary(std::string_view entry) {
  if (entry.size() <= kTemporaryMark.size() + kTemporarySuffix) return std::nullopt;
  const std::size_t mark = entry.size() - kTemporarySuffix - kTemporaryMark.size();
  if (entry.substr(mark, kTemporaryMark.size()) != kTemporaryMark) return std::nullopt;
  for (const char c : entry.substr(mark + kTemporaryMark.size()))
    if (!std::isalnum(static_cast<unsigned char>(c))) return std::nullopt;
  return entry.substr(0, mark);
}

// A temporary whose lock no live process holds was left by a write that was
// cut off (a kill, a power cut); one that is locked belongs to a write going
// on now in another run and is left alone. Only the entries themselves go: a
// link among them is unlinked, never followed (writers make regular files
// only).
void removeLeftover(const fs::path& entry) {
  struct stat seen {};
  if (::lstat(entry.c_str(), &seen) != 0) return;
  if (!S_ISREG(seen.st_mode)) {
    ::unlink(entry.c_str());
    return;
  }
  int fd = ::open(entry.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) fd = ::open(entry.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && stillNamed(fd, entry)) ::unlink(entry.c_str());
  ::close(fd);
}

// A fresh file that did not exist before, never reached through a link, and
// locked by this process until it is closed.
int createTemporary(const fs::path& folder, std::string_view name, fs::path& temporary) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  // Seeded once a process: the names need only differ, O_EXCL keeps them apart.
  static thread_local std::mt19937 entropy{std::random_device{}()};
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string suffix;
    for (std::size_t i = 0; i < kTemporarySuffix; ++i) suffix.push_back(kLetters[entropy() % (sizeof kLetters - 1)]);
    temporary = folder / (std::string(name) + std::string(kTemporaryMark) + suffix);
    const int fd = ::open(temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return -1;
    }
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {}
    // Another run may have taken it for a leftover in the moment before the
    // lock: then it is gone, and another name is taken.
    if (stillNamed(fd, temporary)) return fd;
    ::close(fd);
  }
  errno = EEXIST;
  return -1;
}

// Flushes a folder's entries (the rename) to the disk.
void syncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool writeAll(int fd, std::string_view bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    written += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

std::string notARegularFile(unsigned mode) {
  if (S_ISDIR(mode)) return "is a folder, not a file";
  if (S_ISFIFO(mode)) return "is a fifo, not a regular file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a regular file";
  if (S_ISSOCK(mode)) return "is a socket, not a regular file";
  return "is not a regular file";
}

std::optional<fs::path> outputTarget(const fs::path& path, std::string* problem) {
  auto refuse = [&](const std::string& why) -> std::optional<fs::path> {
    if (problem != nullptr) *problem = why;
    return std::nullopt;
  };
  fs::path target = path;
  bool linked = false;
  struct stat info {};
  for (int hops = 0;; ++hops) {
    if (hops == 40) return refuse(path.string() + " is a loop of links; it is left as it is");
    if (::lstat(target.c_str(), &info) != 0) {
      const int error = errno;
      if (error != ENOENT) return refuse(target.string() + " cannot be written: " + reason(error));
      // Following a link to nothing would make a file wherever it points (a
      // folder that is not mounted, a name planted for the purpose).
      if (linked)
        return refuse(path.string() + " is a link to " + target.string() + ", which is not there; it is left as it is");
      return target;
    }
    if (!S_ISLNK(info.st_mode)) break;
    std::error_code error;
    const fs::path link = fs::read_symlink(target, error);
    if (error) return refuse(target.string() + " cannot be followed: " + error.message());
    target = link.is_absolute() ? link : target.parent_path() / link;
    linked = true;
  }
  const std::string named = linked ? path.string() + " (a link to " + target.string() + ")" : target.string();
  if (!S_ISREG(info.st_mode)) return refuse(named + " " + notARegularFile(info.st_mode) + "; it is left as it is");
  if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
    const int error = errno;
    if (error == EACCES) return refuse(named + " is read-only; it is left as it is");
    return refuse(named + " cannot be written: " + reason(error));
  }
  return target;
}

std::optional<std::string> whyNotWritable(const fs::path& path) {
  std::string problem;
  const auto target = outputTarget(path, &problem);
  if (!target) return problem;
  const fs::path folder = folderOf(*target);
  std::error_code error;
  if (!fs::is_directory(folder, error))
    return target->string() + " cannot be written: " + folder.string() + " is not a folder";
  if (::access(folder.c_str(), W_OK | X_OK) != 0)
    return target->string() + " cannot be written: " + reason(errno) + " (its folder " + folder.string() + ")";
  return std::nullopt;
}

bool ReplacingFile::open(const fs::path& path, std::string* problem, Durability durability) {
  abandon();
  durability_ = durability;
  failedAt_ = nullptr;
  error_ = 0;
  const auto target = outputTarget(path, problem);
  if (!target) return false;
  target_ = *target;
  const fs::path folder = folderOf(target_);
  const std::string name = target_.filename().string();
  removeWriteLeftovers(folder, [&](std::string_view leftoverOf) { return leftoverOf == name; });
  fd_ = createTemporary(folder, name, temporary_);
  if (fd_ < 0) {
    const int error = errno;
    temporary_.clear();
    if (problem != nullptr)
      *problem = target_.string() + " cannot be written (creating a file beside it): " + reason(error);
    return false;
  }
  // The new file keeps the permissions of the one it replaces.
  struct stat existing {};
  if (::stat(target_.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) ::fchmod(fd_, existing.st_mode & 07777);
  return true;
}

bool ReplacingFile::failed(const char* what, int error) {
  if (failedAt_ == nullptr) {
    failedAt_ = what;
    error_ = error;
  }
  return false;
}

std::optional<std::string> ReplacingFile::problem() const {
  if (failedAt_ == nullptr) return std::nullopt;
  return target_.string() + " cannot be written (" + failedAt_ + "): " + reason(error_);
}

bool ReplacingFile::append(std::string_view bytes) {
  if (fd_ < 0 || failedAt_ != nullptr) return false;
  if (!writeAll(fd_, bytes)) return failed("writing", errno);
  return true;
}

bool ReplacingFile::writeAt(std::uint64_t offset, std::string_view bytes) {
  if (fd_ < 0 || failedAt_ != nullptr) return false;
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n =
        ::pwrite(fd_, bytes.data() + written, bytes.size() - written, static_cast<off_t>(offset + written));
    if (n < 0) {
      if (errno == EINTR) continue;
      return failed("writing", errno);
    }
    written += static_cast<std::size_t>(n);
  }
  return true;
}

bool ReplacingFile::commit(std::string* problem) {
  auto fail = [&](const char* what, int error) {
    failed(what, error);
    if (problem != nullptr) *problem = target_.string() + " cannot be written (" + failedAt_ + "): " + reason(error_);
    abandon();
    return false;
  };
  if (fd_ < 0) return fail("opening", EBADF);
  if (failedAt_ != nullptr) return fail(failedAt_, error_);
  if (durability_ == Durability::Flushed && ::fsync(fd_) != 0 && errno != EINVAL) return fail("flushing", errno);
  // The lock stays held (on a second descriptor) until after the rename, so
  // that no other run takes the file for a leftover in between; the close
  // of the first still tells a failure.
  const int lock = ::dup(fd_);
  const int fd = std::exchange(fd_, -1);
  if (::close(fd) != 0) {
    const int error = errno;
    fd_ = lock;
    return fail("closing", error);
  }
  fd_ = lock;
  if (std::rename(temporary_.c_str(), target_.c_str()) != 0) return fail("replacing", errno);
  temporary_.clear();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (durability_ == Durability::Flushed) syncFolder(folderOf(target_));
  return true;
}

void ReplacingFile::abandon() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

void removeWriteLeftovers(const fs::path& folder, const std::function<bool(std::string_view target)>& ofTarget) {
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string entry = it->path().filename().string();
    if (const auto target = targetOfTemporary(entry); target && ofTarget(*target)) removeLeftover(it->path());
  }
}

bool writeFileAtomically(const fs::path& path, std::string_view bytes, std::string* problem, Durability durability) {
  ReplacingFile file;
  if (!file.open(path, problem, durability)) return false;
  file.append(bytes);
  return file.commit(problem);
}

OutputFile::~OutputFile() {
  if (fd_ >= 0) ::close(fd_);
}

void OutputFile::fail(const std::string& why) {
  if (!problem_) problem_ = why;
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool OutputFile::open() {
  if (fd_ >= 0) return true;
  std::string why;
  const auto target = outputTarget(path_, &why);
  if (!target) {
    fail(why);
    return false;
  }
  for (int attempt = 0; fd_ < 0; ++attempt) {
    fd_ = ::open(target->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd_ >= 0) break;
    if (errno != EEXIST || attempt == 2) {
      fail(target->string() + " cannot be created: " + reason(errno));
      return false;
    }
    // There: opened without waiting, and written only if it is a regular file.
    const int append = start_ == OutputStart::Appended ? O_APPEND : 0;
    const int fd = ::open(target->c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | append);
    if (fd < 0) {
      if (errno == ENOENT) continue;
      fail(target->string() + (errno == ENXIO ? " " + notARegularFile(S_IFIFO) + "; it is left as it is"
                                              : " cannot be opened for writing: " + reason(errno)));
      return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
      ::close(fd);
      fail(target->string() + " " + notARegularFile(info.st_mode) + "; it is left as it is");
      return false;
    }
    if (start_ == OutputStart::Emptied && ::ftruncate(fd, 0) != 0) {
      const int error = errno;
      ::close(fd);
      fail(target->string() + " cannot be emptied: " + reason(error));
      return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    fd_ = fd;
  }
  return true;
}

bool OutputFile::put(std::string_view bytes, bool whole) {
  if (problem_ || !open()) return false;
  struct stat before {};
  if (whole && ::fstat(fd_, &before) != 0) {
    fail(path_.string() + " cannot be written: " + reason(errno));
    return false;
  }
  if (!writeAll(fd_, bytes)) {
    const int error = errno;
    // Shortening a file needs no room, even on a full disk.
    const bool cutBack = !whole || ::ftruncate(fd_, before.st_size) == 0;
    fail(path_.string() + " cannot be written: " + reason(error) + (cutBack ? "" : " (and it cannot be cut back)"));
    return false;
  }
  return true;
}

bool OutputFile::write(std::string_view bytes) { return put(bytes, false); }

bool OutputFile::writeWhole(std::string_view bytes) { return put(bytes, true); }

bool OutputFile::close() {
  if (fd_ >= 0) {
    const int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0) fail(path_.string() + " cannot be written (closing): " + reason(errno));
  }
  return !problem_;
}

int createNewFile(const fs::path& path) {
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
}

bool writeAndClose(int fd, std::string_view bytes) {
  bool ok = writeAll(fd, bytes);
  int error = errno;
  if (ok && ::fsync(fd) != 0 && errno != EINVAL) {
    ok = false;
    error = errno;
  }
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  errno = error;
  return ok;
}

FileLock::Outcome FileLock::take(const fs::path& guarded, std::string* problem) {
  release();
  const fs::path path = guarded.string() + ".lock";
  for (int attempt = 0; attempt < 10; ++attempt) {
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0 && (errno == EACCES || errno == EROFS))
      fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
      if (problem != nullptr) *problem = path.string() + " cannot be made: " + reason(errno);
      return Outcome::Unavailable;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
      ::close(fd);
      if (problem != nullptr) *problem = path.string() + " is not a regular file";
      return Outcome::Unavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int error = errno;
      ::close(fd);
      if (error == EWOULDBLOCK) return Outcome::HeldElsewhere;
      if (problem != nullptr) *problem = path.string() + " cannot be locked: " + reason(error);
      return Outcome::Unavailable;
    }
    // The run that held it last may have removed it while it was opened here:
    // a lock on a file no longer there guards nothing.
    if (stillNamed(fd, path)) {
      fd_ = fd;
      path_ = path;
      return Outcome::Held;
    }
    ::close(fd);
  }
  if (problem != nullptr) *problem = path.string() + " keeps changing";
  return Outcome::Unavailable;
}

void FileLock::release() {
  if (fd_ < 0) return;
  // Removed while it is still held, so that whoever opens it next finds out.
  if (stillNamed(fd_, path_)) ::unlink(path_.c_str());
  ::close(fd_);
  fd_ = -1;
}

}  // namespace vx
