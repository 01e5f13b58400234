#include "platform/files.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vx {

namespace fs = std::filesystem;

std::optional<fs::path> FileLocator::find(std::string_view name, FileSearch search, std::string* searched) const {
  std::vector<fs::path> places{directory_};
  if (search == FileSearch::DirectoryThenData && dataDirectory_) places.push_back(*dataDirectory_);
  std::string looked;
  for (const fs::path& place : places) {
    const fs::path candidate = place / std::string(name);
    std::error_code error;
    if (fs::is_regular_file(candidate, error)) return candidate;
    if (!looked.empty()) looked += " and ";
    looked += place.string();
  }
  if (searched != nullptr) *searched = looked;
  return std::nullopt;
}

std::optional<std::string> FileLocator::notAFile(std::string_view name) const {
  std::error_code error;
  const auto status = fs::status(directory_ / std::string(name), error);
  if (!fs::exists(status) || fs::is_regular_file(status)) return std::nullopt;
  return fs::is_directory(status) ? "is a folder, not a file" : "is not a regular file";
}

std::optional<std::string> readWholeFile(const fs::path& path, std::string* problem, std::size_t limit) {
  bool cut = false;
  auto bytes = readFilePrefix(path, problem, limit, &cut);
  if (bytes && cut) {
    if (problem != nullptr) *problem = "is larger than " + std::to_string(limit) + " bytes";
    return std::nullopt;
  }
  return bytes;
}

std::optional<std::string> readFilePrefix(const fs::path& path, std::string* problem, std::size_t limit, bool* cut) {
  if (cut != nullptr) *cut = false;
  // Non-blocking, so that a named pipe or a device planted under the name
  // cannot hold the program; only regular files are read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (problem != nullptr) *problem = std::string("cannot be opened: ") + std::strerror(errno);
    return std::nullopt;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    if (problem != nullptr) *problem = S_ISDIR(info.st_mode) ? "is a folder, not a file" : "is not a regular file";
    return std::nullopt;
  }
  std::string bytes;
  char chunk[4096];
  for (;;) {
    const std::size_t room = limit + 1 - bytes.size();
    const ssize_t n = ::read(fd, chunk, std::min(sizeof chunk, room));
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      if (problem != nullptr) *problem = std::string("cannot be read: ") + std::strerror(error);
      return std::nullopt;
    }
    if (n == 0) break;
    bytes.append(chunk, static_cast<std::size_t>(n));
    if (bytes.size() > limit) {
      bytes.resize(limit);
      if (cut != nullptr) *cut = true;
      break;
    }
  }
  ::close(fd);
  return bytes;
}

namespace {

// Where a write to `path` lands: a symbolic link is followed to the file it
// names (a player may keep the record elsewhere), through chains of links.
std::optional<fs::path> writeTarget(const fs::path& path, std::string* problem) {
  fs::path target = path;
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(target, error))) return target;
    const fs::path link = fs::read_symlink(target, error);
    if (error) {
      if (problem != nullptr) *problem = target.string() + " cannot be followed: " + error.message();
      return std::nullopt;
    }
    target = link.is_absolute() ? link : target.parent_path() / link;
  }
  if (problem != nullptr) *problem = path.string() + " is a loop of links";
  return std::nullopt;
}

// Temporaries are named "<name>.new-XXXXXX" beside the file.
constexpr std::string_view kTemporaryMark = ".new-";
constexpr std::size_t kTemporarySuffix = 6;

bool isTemporaryOf(std::string_view entry, std::string_view name) {
  if (entry.size() != name.size() + kTemporaryMark.size() + kTemporarySuffix) return false;
  if (entry.substr(0, name.size()) != name || entry.substr(name.size(), kTemporaryMark.size()) != kTemporaryMark)
    return false;
  for (const char c : entry.substr(name.size() + kTemporaryMark.size()))
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

// Temporaries left by a write that was cut off (a kill, a power cut) are
// harmless; the next write removes them. Only the entries themselves go: a
// link among them is unlinked, never followed.
void removeLeftovers(const fs::path& folder, std::string_view name) {
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string entry = it->path().filename().string();
    if (isTemporaryOf(entry, name)) ::unlink(it->path().c_str());
  }
}

// A fresh file that did not exist before, never reached through a link.
int createTemporary(const fs::path& folder, std::string_view name, fs::path& temporary) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device entropy;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string suffix;
    for (std::size_t i = 0; i < kTemporarySuffix; ++i) suffix.push_back(kLetters[entropy() % (sizeof kLetters - 1)]);
    temporary = folder / (std::string(name) + std::string(kTemporaryMark) + suffix);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Flushes a folder's entries (the rename) to the disk.
void syncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool writeFileAtomically(const fs::path& path, std::string_view bytes, std::string* problem) {
  const auto target = writeTarget(path, problem);
  if (!target) return false;
  const fs::path folder = target->parent_path().empty() ? fs::path(".") : target->parent_path();
  const std::string name = target->filename().string();
  removeLeftovers(folder, name);

  fs::path temporary;
  auto fail = [&](const char* what, int error) {
    if (problem != nullptr) *problem = target->string() + " cannot be written (" + what + "): " + std::strerror(error);
    if (!temporary.empty()) ::unlink(temporary.c_str());
    return false;
  };
  const int fd = createTemporary(folder, name, temporary);
  if (fd < 0) {
    const int error = errno;
    temporary.clear();
    return fail("creating a file beside it", error);
  }
  // The new file keeps the permissions of the one it replaces.
  struct stat existing {};
  if (::stat(target->c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) ::fchmod(fd, existing.st_mode & 07777);
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      return fail("writing", error);
    }
    written += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0 && errno != EINVAL) {
    const int error = errno;
    ::close(fd);
    return fail("flushing", error);
  }
  if (::close(fd) != 0) return fail("closing", errno);
  if (std::rename(temporary.c_str(), target->c_str()) != 0) return fail("replacing", errno);
  syncFolder(folder);
  return true;
}

TextReader TextReader::fromBytes(std::string_view bytes) {
  TextReader reader;
  reader.open_ = true;
  std::string line;
  bool pending = false;  // a line has begun that no line end has closed yet
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\x1A') break;  // Ctrl-Z: the end of a period text file
    if (c == '\r' || c == '\n') {
      reader.lines_.push_back(std::move(line));
      line.clear();
      pending = false;
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      continue;
    }
    line.push_back(c);
    pending = true;
  }
  if (pending) reader.lines_.push_back(std::move(line));
  return reader;
}

TextReader TextReader::open(const FileLocator& files, std::string_view name, FileSearch search, LargeFile large) {
  std::string searched;
  const auto path = files.find(name, search, &searched);
  if (!path) {
    TextReader missing;
    // Something that is there but is no file (a folder, a device) is not missing.
    if (const auto what = files.notAFile(name)) {
      missing.missing_ = false;
      missing.problem_ = (files.directory() / std::string(name)).string() + " " + *what;
      return missing;
    }
    missing.missing_ = true;
    missing.problem_ = std::string(name) + " was not found (looked in " + searched + ")";
    return missing;
  }
  std::string problem;
  const auto bytes = large == LargeFile::Refused ? readWholeFile(*path, &problem) : readFilePrefix(*path, &problem);
  if (!bytes) {
    TextReader unreadable;
    unreadable.problem_ = path->string() + " " + problem;
    return unreadable;
  }
  return fromBytes(*bytes);
}

std::optional<std::string> TextReader::readLine() {
  if (next_ >= lines_.size()) return std::nullopt;
  return lines_[next_++];
}

TextWriter::TextWriter(const FileLocator& files, std::string_view name) : target_(files.forWriting(name)) {}

void TextWriter::writeLine(std::string_view line) {
  contents_.append(line);
  contents_.append("\r\n");
}

bool TextWriter::commit() { return writeFileAtomically(target_, contents_, &problem_); }

}  // namespace vx
