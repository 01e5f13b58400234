#pragma once
// The settings file on the disk: read once at the start (a file that is not
// there reads as the defaults), each problem of it told once as
// "FILE line N: what is wrong", and written back whole and atomically when a
// setting changes, the person's own lines kept (settings_file.h). A file
// wrong on every line is told in a few lines all the same: the first
// problems one by one, then how many more there are and on which lines.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "backends/common/settings.h"
#include "backends/common/settings_file.h"

namespace vx {

class SettingsStore {
 public:
  // How a problem is told (standard error, say); each one once.
  using Teller = std::function<void(const std::string&)>;
  // Nothing at `path` (no home to keep it in): the defaults, nothing saved.
  SettingsStore(std::optional<std::filesystem::path> path, Teller tell);

  SettingsText& text() { return text_; }
  const std::optional<std::filesystem::path>& path() const { return path_; }
  // Whether the file was there when read.
  bool existed() const { return existed_; }
  // The settings the file gives, its problems told.
  const PlayerSettings& saved() const { return saved_; }

  // The problems told one by one, from the file's reading on.
  static constexpr std::size_t kProblemsToldOneByOne = 10;
  // Tells problems of lines of the file, in their order: one by one while
  // fewer than kProblemsToldOneByOne were told, the rest of them in one line
  // ("FILE lines 12 to 900: 870 more problems not told one by one").
  void tellLines(const std::vector<SettingsLineProblem>& problems);
  // A short word of them for a window's title ("voranex.conf: line 5 not
  // used"), empty when none was told.
  std::string linesToldSummary() const;
  // Saves one setting changed to `settings`'s value. A failure is told the
  // first time and then stays quiet.
  void save(const PlayerSettings& settings, SettingName name);
  // Writes the text as it stands (a new file). False when it could not.
  bool write();

 private:
  std::optional<std::filesystem::path> path_;
  Teller tell_;
  SettingsText text_;
  PlayerSettings saved_;
  bool existed_ = false;
  bool saveFailedTold_ = false;
  std::vector<int> linesTold_;
};

}  // namespace vx
