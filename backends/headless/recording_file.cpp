#include "backends/headless/recording_file.h"

#include <system_error>

#include "platform/output_files.h"

namespace vx {

namespace fs = std::filesystem;

std::unique_ptr<RecordingFile> RecordingFile::create(const fs::path& path, std::string& problem,
                                                     RecordingTarget target) {
  const auto written = outputTarget(path, &problem);
  if (!written) {
    problem = "the recording " + problem;
    return nullptr;
  }
  std::error_code error;
  if (target == RecordingTarget::MadeForRun && fs::exists(*written, error) && fs::file_size(*written, error) != 0) {
    problem = "the recording " + written->string() + " holds another file now; it is left as it is";
    return nullptr;
  }
  // A rewrite of this recording that was cut off left its fresh file beside it.
  const std::string name = written->filename().string();
  removeWriteLeftovers(written->parent_path().empty() ? fs::path(".") : written->parent_path(),
                       [&](std::string_view leftoverOf) { return leftoverOf == name; });
  return std::unique_ptr<RecordingFile>(
      new RecordingFile(path, target == RecordingTarget::MadeForRun ? OutputStart::Appended : OutputStart::Emptied));
}

RecordingFile::RecordingFile(fs::path path, OutputStart start)
    : path_(std::move(path)), out_(std::make_unique<OutputFile>(path_, start)) {}

RecordingFile::~RecordingFile() {
  if (out_) out_->close();
}

void RecordingFile::catchUp(const std::string& text) {
  if (problem_ || text.size() <= written_) return;
  if (out_->writeWhole(std::string_view(text).substr(written_))) {
    written_ = text.size();
  } else {
    problem_ = out_->problem().value_or("the recording " + path_.string() + " cannot be written");
  }
}

void RecordingFile::rewrite(const std::string& text) {
  // The name never holds half a recording: the cut one replaces it whole,
  // and what follows is added to it as it grows.
  if (problem_) return;
  out_->close();
  std::string problem;
  if (!writeFileAtomically(path_, text, &problem)) {
    problem_ = problem;
    return;
  }
  out_ = std::make_unique<OutputFile>(path_, OutputStart::Appended);
  written_ = text.size();
}

}  // namespace vx
