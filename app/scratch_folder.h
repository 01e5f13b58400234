#pragma once
// A scratch folder for a run that is thrown away: a replay, or a run
// simulated again to take a flight back.

#include <filesystem>
#include <string>

namespace vx {

// A folder of its own under the system's temporary folder, removed with it.
// The run that made it holds a lock on it (flock on the folder) for as long
// as it lives, so that a folder a kill left behind is told from one in use.
class ScratchFolder {
 public:
  ScratchFolder() = default;
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  ~ScratchFolder() { remove(); }

  // In the folder the user named for temporary files (TMPDIR); else in memory
  // where the system offers it (the user's runtime folder, /dev/shm), since
  // everything written there is thrown away; else in the temporary folder.
  bool make(std::string& problem);
  void remove();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  int lock_ = -1;
};

// Removes the scratch folders that runs cut off (a kill, a crash) left where
// make() puts them: those of this user whose lock no live process holds.
void removeScratchLeftovers();

}  // namespace vx
