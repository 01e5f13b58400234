#pragma once
// The files the program writes, all with the same care:
//  - A path that is a symbolic link is followed to the file it names (a
//    player may keep a file elsewhere on purpose), through chains of links.
//    A link to nothing, a loop of links, and anything there that is not a
//    regular file (a folder, a fifo, a device, a socket) are refused with one
//    line naming it, and never replaced. A file the user may not write (its
//    permissions) is refused too.
//  - Nothing is opened in a way that can block: a fifo or a device is found
//    out before anything waits on it.
//  - Every write is checked, up to the close; a failure names the file.
//  - Whole files go to a fresh file beside the target (created exclusively,
//    never through a link) that replaces it by a rename at the end, so a
//    kill, a crash or a full disk leaves the old file or the new one.
//  - A writer holds a lock on its fresh file until the rename; what is left
//    by a write that was cut off (no live process holds its lock) is removed
//    by the next write to the same target.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vx {

// What a file of this mode is when it is no regular file, for messages:
// "is a folder, not a file", "is a fifo, not a regular file", ...
std::string notARegularFile(unsigned mode);

// Where a write to `path` lands (its links followed), or nothing with the
// reason when the path may not be written: see above.
std::optional<std::filesystem::path> outputTarget(const std::filesystem::path& path, std::string* problem);

// Why a file there could not be written now, found without writing
// anything: what outputTarget refuses, or its folder is missing, is no folder,
// or may not be written into. Nothing when a write may succeed (a full disk
// still shows only when writing).
std::optional<std::string> whyNotWritable(const std::filesystem::path& path);

// Whether a file written whole is flushed to the disk before it replaces its
// target. A folder that is thrown away with the run (a replay's scratch
// folder) has nothing to keep through a power cut: its files only replace.
enum class Durability { Flushed, Scratch };

// A file written in pieces that replaces its target whole when committed;
// abandoned (nothing of it left) when destroyed before.
class ReplacingFile {
 public:
  ReplacingFile() = default;
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;
  ~ReplacingFile() { abandon(); }

  // False, with the reason, when the target may not be written or nothing can
  // be created beside it.
  bool open(const std::filesystem::path& path, std::string* problem, Durability durability = Durability::Flushed);
  bool isOpen() const { return fd_ >= 0; }
  // False once any write has failed; the reason comes with commit().
  bool append(std::string_view bytes);
  bool writeAt(std::uint64_t offset, std::string_view bytes);
  // Flushes to the disk, closes and renames over the target. False, with the
  // reason, when anything failed: the target then keeps what it held.
  bool commit(std::string* problem);
  void abandon();
  // Why a write failed (naming the file), once one has.
  std::optional<std::string> problem() const;

 private:
  bool failed(const char* what, int error);

  int fd_ = -1;
  std::filesystem::path target_, temporary_;
  const char* failedAt_ = nullptr;
  int error_ = 0;
  Durability durability_ = Durability::Flushed;
};

// Removes what writes that were cut off left in `folder` beside the targets
// whose names `ofTarget` accepts (the fresh files no live writer holds), as
// the next write to the same target would: for targets never written again.
void removeWriteLeftovers(const std::filesystem::path& folder,
                          const std::function<bool(std::string_view target)>& ofTarget);

// Writes a file whole in one go (a ReplacingFile).
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* problem,
                         Durability durability = Durability::Flushed);

// An output written in place as it grows (a log, the printer): opened at its
// first line, every write checked, and its first failure kept.
enum class OutputStart { Emptied, Appended };
class OutputFile {
 public:
  OutputFile(std::filesystem::path path, OutputStart start) : path_(std::move(path)), start_(start) {}
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();

  // Opens the file if it is not yet open and writes; false (with problem()) on
  // any failure then or before: nothing more is written after one.
  bool write(std::string_view bytes);
  // As write, but a write that fails (a full disk) takes back what it wrote:
  // the file is cut back to its length before, so that it holds only whole
  // pieces of what was given.
  bool writeWhole(std::string_view bytes);
  // Closes the file; false when that or any write failed.
  bool close();
  const std::optional<std::string>& problem() const { return problem_; }
  const std::filesystem::path& path() const { return path_; }

 private:
  void fail(const std::string& why);
  bool open();
  bool put(std::string_view bytes, bool whole);

  std::filesystem::path path_;
  OutputStart start_;
  int fd_ = -1;
  std::optional<std::string> problem_;
};

// A file made under a name that was free: created exclusively, never through
// a link (a link there, even to nothing, means the name is taken). The open
// descriptor, or -1 with errno (EEXIST when the name is taken).
int createNewFile(const std::filesystem::path& path);
// Writes all of `bytes` to `fd`, flushes and closes it; false with errno.
bool writeAndClose(int fd, std::string_view bytes);

// A lock held for as long as the object lives: flock on a lock file (the
// locked file's name with ".lock") beside the file it guards, removed when
// the lock is let go.
class FileLock {
 public:
  enum class Outcome { Held, HeldElsewhere, Unavailable };
  FileLock() = default;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock() { release(); }

  // Tries once, without waiting. Unavailable (with the reason) when no lock
  // file can be made there (a read-only folder): nothing is locked then.
  Outcome take(const std::filesystem::path& guarded, std::string* problem);
  bool held() const { return fd_ >= 0; }
  void release();

 private:
  int fd_ = -1;
  std::filesystem::path path_;
};

}  // namespace vx
