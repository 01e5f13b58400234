#pragma once
// The names of the recordings a window run makes of itself, and the rotation
// that keeps the last of them.

#include <filesystem>

namespace vx {

// A recording's file name for a run that starts now, in `folder`; the oldest
// of the folder's own recordings beyond the last `keep` are removed.
std::filesystem::path newRecordingPath(const std::filesystem::path& folder, int keep = 20);

}  // namespace vx
