#pragma once
// A scratch folder for a run that is thrown away: a replay, or a run
// simulated again to take a flight back.

#include <filesystem>
#include <string>

namespace vx {

// A folder of its own under the system's temporary folder, removed with it.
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
};

}  // namespace vx
