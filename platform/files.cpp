#include "platform/files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace vx {

namespace fs = std::filesystem;

std::optional<fs::path> FileLocator::find(std::string_view name, FileSearch search,
                                          std::string* searched) const {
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

std::optional<std::string> readWholeFile(const fs::path& path, std::string* problem, std::size_t limit) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (problem != nullptr) *problem = std::string("cannot be opened: ") + std::strerror(errno);
    return std::nullopt;
  }
  std::string bytes;
  char chunk[4096];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > limit) {
      if (problem != nullptr) *problem = "is larger than " + std::to_string(limit) + " bytes";
      return std::nullopt;
    }
  }
  if (in.bad()) {
    if (problem != nullptr) *problem = "cannot be read";
    return std::nullopt;
  }
  return bytes;
}

bool writeFileAtomically(const fs::path& path, std::string_view bytes, std::string* problem) {
  const fs::path temporary = path.string() + ".new";
  auto fail = [&](const char* what) {
    if (problem != nullptr) *problem = std::string(what) + " " + temporary.string() + ": " + std::strerror(errno);
    ::unlink(temporary.c_str());
    return false;
  };
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail("cannot create");
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return fail("cannot write");
    }
    written += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0 && errno != EINVAL) {
    ::close(fd);
    return fail("cannot flush");
  }
  if (::close(fd) != 0) return fail("cannot close");
  if (std::rename(temporary.c_str(), path.c_str()) != 0) return fail("cannot rename");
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

TextReader TextReader::open(const FileLocator& files, std::string_view name, FileSearch search) {
  std::string searched;
  const auto path = files.find(name, search, &searched);
  if (!path) {
    TextReader missing;
    missing.problem_ = std::string(name) + " was not found (looked in " + searched + ")";
    return missing;
  }
  std::string problem;
  const auto bytes = readWholeFile(*path, &problem);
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
