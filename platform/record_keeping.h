#pragma once
// The pilot record kept to one run for the whole of it. A run may make more
// than one platform (a flight taken back simulates the run again on a fresh
// one), so the lock beside PLAYER.DAT is held here, by the run, not by a
// platform: it is taken once, and every platform of the run is told the same
// outcome, which is also what a recording of the run holds.

#include <filesystem>
#include <optional>

#include "platform/output_files.h"

namespace vx {

class RecordKeeping {
 public:
  RecordKeeping() = default;
  RecordKeeping(const RecordKeeping&) = delete;
  RecordKeeping& operator=(const RecordKeeping&) = delete;

  // A run that replays a recording: told what the recorded run was told,
  // and no lock is taken.
  explicit RecordKeeping(FileLock::Outcome told) : outcome_(told) {}

  // Keeps `record` (its links followed: runs that reach one file through
  // links in different folders keep it from each other) to this run. The
  // first call tries the lock; every later one gives the same outcome.
  FileLock::Outcome keep(const std::filesystem::path& record);

 private:
  FileLock lock_;
  std::optional<FileLock::Outcome> outcome_;
};

}  // namespace vx
