/*
 * Loads files into memory within a size limit, and gathers text in memory before it is written.
 * TextReader::open gets a path from a FileLocator, fetches the bytes through readWholeFile or
 * readFilePrefix, and has fromBytes split them into the lines that readLine hands out in turn. A
 * failed read gives no bytes, and its message ends up in a reader that is not open. TextWriter
 * goes the other way: lines pile up until commit passes them on in one piece.
 */
#include "platform/files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/output_files.h"

namespace vx {

namespace fs = std::filesystem;

std::optional<fs::path> FileLocator::find(std::string_view name, FileSearch search, std::string* searched) const {
  std::vector<fs::path> places;
  const bool data = search == FileSearch::DirectoryThenData && dataDirectory_;
  // A DirectoryOnly search makes `data` false, so even a scratch locator then looks in its own
  // directory.
  if (!(data && dataOnlyInDataDirectory_)) places.push_back(directory_);
  if (data) places.push_back(*dataDirectory_);
  std::string looked;
  for (const fs::path& place : places) {
    const fs::path candidate = place / std::string(name);
    std::error_code error;
    // The error_code overload reports trouble without throwing; a folder or an unreachable path
    // just moves the search to the next place.
    if (fs::is_regular_file(candidate, error)) return candidate;
    if (!looked.empty()) looked += " and ";
    looked += place.string();
  }
  if (searched != nullptr) *searched = looked;
  return std::nullopt;
}

std::optional<std::string> FileLocator::notAFile(std::string_view name) const {
  struct stat info {};
  // stat follows links, so a link to a regular file counts as a file and a dangling one as nothing
  // there.
  if (::stat((directory_ / std::string(name)).c_str(), &info) != 0 || S_ISREG(info.st_mode)) return std::nullopt;
  return notARegularFile(info.st_mode);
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
  // Checking the open descriptor, not the name, ties the answer to the very file that is read
  // below.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    if (problem != nullptr) *problem = notARegularFile(info.st_mode);
    return std::nullopt;
  }
  std::string bytes;
  char chunk[4096];
  for (;;) {
    // One byte past the limit is asked for, to tell a full file from a longer one. With a limit of
    // 5000, the second read may take 905 bytes after 4096: reaching 5001 means cut, while a file
    // of exactly 5000 ends normally. Room never drops to 0, so a read of 0 means end of file.
    const std::size_t room = limit + 1 - bytes.size();
    const ssize_t n = ::read(fd, chunk, std::min(sizeof chunk, room));
    if (n < 0) {
      if (errno == EINTR) continue;
      // Saved first, since close may overwrite errno.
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
      // CR LF counts as one line end: "A\r\n\nB" gives "A", "" and "B".
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      continue;
    }
    line.push_back(c);
    pending = true;
  }
  // Keeps a last line without a line end; text ending in one gains no extra empty line.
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
  bool cut = false;
  const auto bytes =
      large == LargeFile::Refused ? readWholeFile(*path, &problem) : readFilePrefix(*path, &problem, kReadLimit, &cut);
  if (!bytes) {
    TextReader unreadable;
    // The problem texts begin with a verb, so the path in front completes the sentence.
    unreadable.problem_ = path->string() + " " + problem;
    return unreadable;
  }
  TextReader reader = fromBytes(*bytes);
  reader.cut_ = cut;
  return reader;
}

std::optional<std::string> TextReader::readLine() {
  if (next_ >= lines_.size()) return std::nullopt;
  return lines_[next_++];
}

TextWriter::TextWriter(const FileLocator& files, std::string_view name)
    : target_(files.forWriting(name)), durability_(files.durability()) {}

void TextWriter::writeLine(std::string_view line) {
  contents_.append(line);
  contents_.append("\r\n");
}

// The contents stay in memory, so a later commit writes these lines again along with any added
// since.
bool TextWriter::commit() { return writeFileAtomically(target_, contents_, &problem_, durability_); }

}  // namespace vx
