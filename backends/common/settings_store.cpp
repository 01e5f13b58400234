/*
 * Holds the settings text in memory between the disk and the player's settings. Construction loads
 * the text, or starts a new one, and tells its problems; a save changes one setting in that text,
 * reads the settings back from it and writes the whole text out. An empty path_ is the state for
 * "keep nothing on disk", and write() then does nothing.
 */
#include "backends/common/settings_store.h"

#include <algorithm>
#include <system_error>

#include "backends/common/settings.h"
#include "backends/common/settings_file.h"
#include "platform/files.h"
#include "platform/output_files.h"
#include "platform/text_lines.h"

namespace vx {

namespace fs = std::filesystem;

SettingsStore::SettingsStore(std::optional<fs::path> path, Teller tell)
    : path_(std::move(path)), tell_(std::move(tell)) {
  if (!path_) {
    text_ = newSettingsText();
    return;
  }
  std::error_code error;
  // The link itself is looked at, not its target, so a link that points nowhere counts as existing
  // and goes on to be read, not taken for a new file.
  existed_ = fs::exists(fs::symlink_status(*path_, error));
  if (!existed_) {
    text_ = newSettingsText();
    return;
  }
  std::string problem;
  const auto bytes = readWholeFile(*path_, &problem);
  if (!bytes) {
    tell_(path_->string() + " " + problem + "; the settings keep their defaults and are not saved");
    // Without a path write() returns early, so the defaults can't overwrite a file that could not
    // be read.
    path_.reset();
    text_ = newSettingsText();
    return;
  }
  text_ = SettingsText::parse(*bytes);
  std::vector<SettingsLineProblem> problems = text_.problems();
  saved_ = readPlayerSettings(text_, problems);
  tellLines(problems);
}

std::string SettingsStore::linesToldSummary() const {
  if (linesTold_.empty()) return {};
  std::string lines;
  for (std::size_t i = 0; i < linesTold_.size() && i < 3; ++i)
    lines += (i == 0 ? "" : ", ") + std::to_string(linesTold_[i]);
  if (linesTold_.size() > 3) lines += ", ...";
  const std::string name = path_ ? path_->filename().string() : std::string("the settings");
  return name + ": line" + (linesTold_.size() == 1 ? " " : "s ") + lines + " not used (see standard error)";
}

void SettingsStore::tellLines(const std::vector<SettingsLineProblem>& problems) {
  const std::string name = path_ ? path_->string() : std::string("the settings");
  std::size_t more = 0;
  int firstMore = 0;
  int lastMore = 0;
  for (const SettingsLineProblem& p : problems) {
    if (linesTold_.size() < kProblemsToldOneByOne) {
      // A key's name in it may be any text: fit for a terminal.
      tell_(printableMessage(name + " line " + std::to_string(p.line) + ": " + p.message));
    } else {
      firstMore = more == 0 ? p.line : std::min(firstMore, p.line);
      lastMore = std::max(lastMore, p.line);
      ++more;
    }
    // Lines not told singly are recorded too, so the limit spans calls and the summary counts
    // them.
    linesTold_.push_back(p.line);
  }
  if (more == 0) return;
  const std::string lines = firstMore == lastMore
                                ? " line " + std::to_string(firstMore)
                                : " lines " + std::to_string(firstMore) + " to " + std::to_string(lastMore);
  tell_(printableMessage(name + lines + ": " + std::to_string(more) + " more problem" + (more == 1 ? "" : "s") +
                         " not told one by one"));
}

bool SettingsStore::write() {
  if (!path_) return false;
  // A folder that cannot be made is the cause to tell, not the file that then
  // cannot be written in it.
  const fs::path folder = path_->parent_path();
  std::error_code error;
  // A bare file name has an empty parent, which needs no folder made.
  if (!folder.empty()) fs::create_directories(folder, error);
  std::string problem;
  if (error) {
    problem = folder.string() + " cannot be made: " + error.message();
  } else if (writeFileAtomically(*path_, text_.text(), &problem)) {
    existed_ = true;
    return true;
  }
  if (!saveFailedTold_) tell_("the settings cannot be saved: " + problem);
  saveFailedTold_ = true;
  return false;
}

void SettingsStore::save(const PlayerSettings& settings, SettingName name) {
  storePlayerSetting(text_, settings, name);
  std::vector<SettingsLineProblem> toldAlready;
  // These problems are dropped, or each save would repeat them.
  saved_ = readPlayerSettings(text_, toldAlready);
  // If this fails, text_ keeps the change, and the next successful write includes it.
  write();
}

}  // namespace vx
