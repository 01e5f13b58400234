#pragma once
// Outputs of a run checked against its inputs before it starts: a file the
// run writes must never be one it reads (the sound file over the pilot
// record would wipe the pilot at the start).

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"

namespace vx {

// Why `output` (an option's file) is refused, naming it: it is, or would
// replace, the script, the pilot record or its lock, a picture or a sector
// map of the run, or another output of it (`others`: the sound file, the
// recording, each with what it is). Through links, and for files not made
// yet. Nothing when it is free to be written.
struct OtherOutput {
  std::filesystem::path path;
  std::string what;  // "the recording"
};
std::optional<std::string> outputClash(const std::filesystem::path& output, const std::filesystem::path& script,
                                       const FileLocator& files, const std::vector<OtherOutput>& others = {});

}  // namespace vx
