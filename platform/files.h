#pragma once
// Files of the game. The program looks for its pictures and maps in the
// current directory first (as it always has) and then in its data folder; the
// pilot record is read and written in the current directory only.
//
// Text files are read whole: lines end in CR LF (a lone CR or LF is accepted
// too) and a Ctrl-Z byte ends the text. Writing replaces the file whole, as
// every output of the program is written (output_files.h).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/output_files.h"

namespace vx {

enum class FileSearch {
  DirectoryThenData,  // pictures and sector maps
  DirectoryOnly,      // the pilot record
};

class FileLocator {
 public:
  FileLocator() = default;
  FileLocator(std::filesystem::path directory, std::optional<std::filesystem::path> dataDirectory,
              Durability durability = Durability::Flushed)
      : directory_(std::move(directory)), dataDirectory_(std::move(dataDirectory)), durability_(durability) {}
  // A fresh scratch folder: what is written there is thrown away, and it holds
  // no pictures or maps of its own, so they are looked for in the data folder
  // only.
  static FileLocator scratch(std::filesystem::path directory, std::optional<std::filesystem::path> dataDirectory) {
    FileLocator files(std::move(directory), std::move(dataDirectory), Durability::Scratch);
    files.dataOnlyInDataDirectory_ = true;
    return files;
  }

  // The file to read, or nothing; `searched` names the places looked in.
  std::optional<std::filesystem::path> find(std::string_view name, FileSearch search,
                                            std::string* searched = nullptr) const;
  // What stands under the name in the directory when it is there but is no
  // file ("is a folder, not a file", "is a fifo, not a regular file", ...);
  // nothing when it is a file or is not there at all.
  std::optional<std::string> notAFile(std::string_view name) const;
  std::filesystem::path forWriting(std::string_view name) const { return directory_ / std::string(name); }
  const std::filesystem::path& directory() const { return directory_; }
  const std::optional<std::filesystem::path>& dataDirectory() const { return dataDirectory_; }
  // How the files written whole in the directory are kept.
  Durability durability() const { return durability_; }

 private:
  std::filesystem::path directory_ = ".";
  std::optional<std::filesystem::path> dataDirectory_;
  Durability durability_ = Durability::Flushed;
  bool dataOnlyInDataDirectory_ = false;
};

// Lines of a text file opened for reading. A missing or unreadable file gives a
// reader that is not open and says why; reading past the end gives nothing.
// What a reader does with a file larger than the reading limit.
enum class LargeFile {
  Refused,        // not read at all: the reader says why
  FirstPartRead,  // its first part (up to the limit) is read
};

class TextReader {
 public:
  static TextReader open(const FileLocator& files, std::string_view name, FileSearch search,
                         LargeFile large = LargeFile::Refused);
  static TextReader fromBytes(std::string_view bytes);

  bool isOpen() const { return open_; }
  // Not open because nothing at all is there under the name (as opposed to
  // something there that cannot be opened or read: a folder, no permission).
  bool missing() const { return missing_; }
  const std::string& problem() const { return problem_; }
  std::optional<std::string> readLine();
  bool atEnd() const { return next_ >= lines_.size(); }
  // Only its first part was read (LargeFile::FirstPartRead): its last line
  // read may have been cut there.
  bool cut() const { return cut_; }

 private:
  bool open_ = false;
  bool missing_ = false;
  bool cut_ = false;
  std::string problem_;
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
};

// Lines of a text file being written; nothing reaches the file before commit().
class TextWriter {
 public:
  TextWriter(const FileLocator& files, std::string_view name);
  void writeLine(std::string_view line);
  // Replaces the file with the lines written. False, with a reason, on failure;
  // the file then keeps what it held before.
  bool commit();
  const std::string& problem() const { return problem_; }

 private:
  std::filesystem::path target_;
  Durability durability_;
  std::string contents_;
  std::string problem_;
};

inline constexpr std::size_t kReadLimit = 1u << 20;

// Whole file contents, up to a size limit; nothing (and a reason) on failure.
// Only regular files are read (a pipe or a device is refused, never waited on).
std::optional<std::string> readWholeFile(const std::filesystem::path& path, std::string* problem,
                                         std::size_t limit = kReadLimit);
// The first `limit` bytes of a file (all of a smaller one); `cut` tells
// whether there was more.
std::optional<std::string> readFilePrefix(const std::filesystem::path& path, std::string* problem,
                                          std::size_t limit = kReadLimit, bool* cut = nullptr);

}  // namespace vx
