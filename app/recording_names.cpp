#include "app/recording_names.h"

#include <algorithm>
#include <ctime>
#include <regex>
#include <string>
#include <system_error>
#include <vector>

namespace vx {

namespace fs = std::filesystem;

fs::path newRecordingPath(const fs::path& folder, int keep) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  fs::path path = folder / ("voranex-" + std::string(stamp) + ".rec");
  std::error_code error;
  for (int n = 2; fs::exists(fs::symlink_status(path, error)); ++n)
    path = folder / ("voranex-" + std::string(stamp) + "-" + std::to_string(n) + ".rec");

  // The folder's own recordings, oldest first by their names; the new one counts.
  static const std::regex own(R"(voranex-\d{8}-\d{6}(-\d+)?\.rec)");
  std::vector<fs::path> recordings;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string file = it->path().filename().string();
    if (std::regex_match(file, own) && it->symlink_status(error).type() == fs::file_type::regular)
      recordings.push_back(it->path());
  }
  std::sort(recordings.begin(), recordings.end());
  const auto excess = static_cast<std::ptrdiff_t>(recordings.size()) - (keep - 1);
  for (std::ptrdiff_t i = 0; i < excess; ++i) fs::remove(recordings[static_cast<std::size_t>(i)], error);
  return path;
}

}  // namespace vx
