#include "backends/headless/recording_file.h"

#include "platform/output_files.h"

namespace vx {

namespace fs = std::filesystem;

std::unique_ptr<RecordingFile> RecordingFile::create(const fs::path& path, std::string& problem) {
  if (!outputTarget(path, &problem)) {
    problem = "the recording " + problem;
    return nullptr;
  }
  return std::unique_ptr<RecordingFile>(new RecordingFile(path));
}

RecordingFile::RecordingFile(fs::path path)
    : path_(std::move(path)), out_(std::make_unique<OutputFile>(path_, OutputStart::Emptied)) {}

RecordingFile::~RecordingFile() {
  if (out_) out_->close();
}

void RecordingFile::catchUp(const std::string& text) {
  if (problem_ || text.size() <= written_) return;
  if (out_->write(std::string_view(text).substr(written_))) {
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
