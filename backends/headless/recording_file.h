#pragma once
// The file a recording is written to as the run goes.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/output_files.h"

namespace vx {

// Whose the file at a recording's path is.
enum class RecordingTarget {
  Named,       // the player named it: what is there is emptied
  MadeForRun,  // made empty for this run under a free name: written into, never emptied
};

// A recording file that grows as the run goes (an output written in place,
// its links followed as every output's are): whole lines at flush points, so
// that a crash leaves whole lines, and a write that fails (a full disk) is
// taken back to the last whole line; rewritten whole when a flight is taken
// back.
class RecordingFile {
 public:
  // Nothing, with the reason, when the path may not be written, or when a
  // file made for the run holds something already (another's: left as it is).
  static std::unique_ptr<RecordingFile> create(const std::filesystem::path& path, std::string& problem,
                                               RecordingTarget target = RecordingTarget::Named);
  ~RecordingFile();
  // Writes what `text` holds beyond what is written; a fault is kept in
  // problem() and nothing more is written.
  void catchUp(const std::string& text);
  // The file anew with `text`, as after taking back.
  void rewrite(const std::string& text);
  const std::optional<std::string>& problem() const { return problem_; }

 private:
  RecordingFile(std::filesystem::path path, OutputStart start);
  std::filesystem::path path_;
  std::unique_ptr<OutputFile> out_;
  std::size_t written_ = 0;
  std::optional<std::string> problem_;
};

}  // namespace vx
