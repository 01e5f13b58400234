#include "app/recorded_run.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <memory>
#include <vector>

#include "app/scratch_folder.h"
#include "backends/common/settings_declaration.h"
#include "backends/headless/recording.h"
#include "backends/headless/recording_file.h"
#include "backends/headless/state_hash.h"
#include "backends/headless/tape_backend.h"
#include "game/game.h"
#include "platform/files.h"
#include "platform/output_files.h"
#include "platform/platform.h"
#include "platform/record_keeping.h"
#include "shell/pilot_record.h"
#include "shell/program.h"

namespace vx {

namespace fs = std::filesystem;

namespace {

// The status of a run whose output could not be written, as every output's.
constexpr int kExitOutputFailed = 1;

// PLAYER.DAT as the recording's run found it at its start.
bool placePilotRecord(const RecordingHeader& header, const fs::path& folder, std::string& problem) {
  const fs::path record = folder / kPilotRecordFile;
  std::error_code error;
  switch (header.player) {
    case PlayerAtStart::Missing: return true;
    case PlayerAtStart::Unreadable: fs::create_directory(record, error); return true;
    case PlayerAtStart::File: return writeFileAtomically(record, header.playerBytes, &problem, Durability::Scratch);
  }
  return true;
}

// A fresh scratch folder for a run of the recorded one: the pilot record as
// it found it, and links to the pictures and maps that `own` holds, so that
// they are found first as in the player's folder. Without `own`, pictures and
// maps come from the data folder only. The run's files, or nothing with the
// reason.
std::optional<FileLocator> scratchRun(ScratchFolder& scratch, const RecordingHeader& header, const FileLocator* own,
                                      const std::optional<fs::path>& dataDirectory, std::string& problem) {
  scratch.remove();
  if (!scratch.make(problem) || !placePilotRecord(header, scratch.path(), problem)) return std::nullopt;
  if (own == nullptr) return FileLocator::scratch(scratch.path(), dataDirectory);
  for (const char* name : kRecordedDataFiles) {
    if (const auto found = own->find(name, FileSearch::DirectoryOnly)) {
      std::error_code error;
      fs::create_symlink(fs::absolute(*found, error), scratch.path() / name, error);
    }
  }
  return FileLocator(scratch.path(), dataDirectory, Durability::Scratch);
}

// A recording's commands, for a feed.
RecordingBody feedOf(std::string text) {
  auto read = readRecording(std::move(text));
  if (auto* recording = std::get_if<Recording>(&read)) return std::move(recording->body);
  return {};
}

std::string madeBy() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char date[32];
  std::strftime(date, sizeof date, "%Y-%m-%d %H:%M:%S", &local);
  return std::string("recorded by voranex ") + VORANEX_VERSION + " on " + date;
}

}  // namespace

int runRecorded(Backend& live, const FileLocator& files, const RecordedRunOptions& options) {
  // The record is kept to this run from its start and through every flight
  // taken back; what the run was told goes into its recording.
  RecordKeeping keeping;
  RecordingHeader header;
  header.recordElsewhere = keeping.keep(files.forWriting(kPilotRecordFile)) == FileLock::Outcome::HeldElsewhere;
  header.madeBy = madeBy();
  header.pace = options.pace;
  readPlayerAtStart(files, header);
  header.data = dataFileSums(files);
  std::unique_ptr<TapeRecord> record;
  std::unique_ptr<RecordingFile> file;
  bool recordingFailed = false;
  // A recording asked for by name that could not be made whole fails the run.
  const auto finished = [&](int status) {
    recordingFailed = recordingFailed || (file != nullptr && file->problem());
    return status == 0 && options.required && recordingFailed ? kExitOutputFailed : status;
  };
  std::optional<TakeBack> back;
  removeScratchLeftovers();
  ScratchFolder scratch;
  for (;;) {
    TapeOptions tape;
    tape.inner = &live;
    FileLocator runFiles = files;
    if (back) {
      // The run again from its start, in a scratch folder with the record as
      // it was then and links to the pictures and maps the player's folder holds.
      std::string problem;
      const auto again = scratchRun(scratch, record->header, &files, files.dataDirectory(), problem);
      if (!again) {
        live.reportProblem("The flight cannot be taken back: " + problem + ".");
        return 1;
      }
      runFiles = *again;
      tape.feed = feedOf(recordingText(record->header, record->events));
      tape.liveFiles = files;
      tape.liveClockMs = back->clockMs;
      tape.fields = record->header.fields;
      tape.name = "the run";
      tape.wentLive = [&scratch] { scratch.remove(); };
    }
    TapeBackend backend(std::move(tape));
    Platform platform(backend, runFiles);
    platform.keepRecordThrough(keeping);
    Game game(platform);
    if (!record) {
      header.fields = stateFieldNames(platform);
      record = std::make_unique<TapeRecord>(header);
      if (options.file) {
        std::string problem;
        file = RecordingFile::create(*options.file, problem,
                                     options.fileMadeForRun ? RecordingTarget::MadeForRun : RecordingTarget::Named);
        if (!file) {
          live.reportProblem(problem + "; the run is not recorded.");
          recordingFailed = true;
        }
        record->file = file.get();
      }
    }
    backend.setRecord(record.get());
    try {
      backend.programStarting();
      runProgram(game);
      const int status = backend.programFinished();
      record->close();
      return finished(status);
    } catch (const RunEnded& ended) {
      record->close();
      return finished(ended.exitStatus);
    } catch (const TakeBack& taken) {
      back = taken;
    }
  }
}

std::optional<Recording> readRecordingFile(const fs::path& file) {
  std::string problem;
  auto text = readWholeFile(file, &problem, 64u << 20);
  if (!text) {
    std::cerr << "voranex: the recording " << file.string() << " " << problem << "\n";
    return std::nullopt;
  }
  auto read = readRecording(std::move(*text));
  if (const auto* wrong = std::get_if<std::string>(&read)) {
    std::cerr << "voranex: the recording " << file.string() << " " << *wrong << "\n";
    return std::nullopt;
  }
  return std::get<Recording>(std::move(read));
}

ReplayOutcome replayRecording(const ReplayOptions& options) {
  const std::string name = options.file.string();
  std::string problem;
  std::optional<Recording> read = options.recording;
  if (!read) read = readRecordingFile(options.file);
  if (!read) return {2};
  Recording recording = std::move(*read);

  // This program's state must have the recording's fields.
  {
    TapeBackend probe{TapeOptions{}};
    Platform platform(probe, FileLocator{});
    Game game(platform);
    if (stateFieldNames(platform) != recording.header.fields) {
      std::cerr << "voranex: the recording " << name
                << " was made by another version of VORANEX: the fields of its state differ from this one's\n";
      return {2};
    }
  }

  // The replay runs on its own copy of the record, in a scratch folder,
  // whatever folder it was given: a folder the player named is searched for
  // pictures and maps first, as every run's is, and gets the outputs.
  removeScratchLeftovers();
  ScratchFolder scratch;
  const FileLocator own = options.directory ? FileLocator(*options.directory, options.dataDirectory) : FileLocator();
  const auto scratchFiles =
      scratchRun(scratch, recording.header, options.directory ? &own : nullptr, options.dataDirectory, problem);
  if (!scratchFiles) {
    std::cerr << "voranex: " << problem << "\n";
    return {1};
  }
  const FileLocator& files = *scratchFiles;
  const auto sums = dataFileSums(files);
  for (const DataFileSum& recorded : recording.header.data) {
    const auto found = std::find_if(sums.begin(), sums.end(), [&](const auto& s) { return s.name == recorded.name; });
    if (found == sums.end() || *found == recorded) continue;
    std::cerr << "voranex: the recording " << name << " was made with another data file " << recorded.name
              << (found->size < 0 ? " (here it is missing)" : "") << "; the replay may diverge\n";
  }

  TapeOptions tape;
  tape.inner = options.window;
  tape.feed = std::move(recording.body);
  tape.presented = options.window != nullptr;
  tape.goLiveAtFeedEnd = false;
  tape.name = name;
  tape.fields = recording.header.fields;
  tape.outDirectory = options.outDirectory ? options.outDirectory : options.directory;
  TapeBackend backend(std::move(tape));
  Platform platform(backend, files);
  RecordKeeping keeping(recording.header.recordElsewhere ? FileLock::Outcome::HeldElsewhere : FileLock::Outcome::Held);
  platform.keepRecordThrough(keeping);
  Game game(platform);
  const auto start = std::chrono::steady_clock::now();
  int status = 0;
  try {
    backend.programStarting();
    runProgram(game);
    status = backend.programFinished();
  } catch (const RunEnded& ended) {
    status = ended.exitStatus;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (status == 0 && !recording.complete)
    std::cerr << "voranex: the recording " << name << " ends without its end"
              << (recording.cut ? ", in the middle of its last line" : "")
              << " (the run that made it was cut short); it replayed up to there"
              << (recording.cut ? ", that line left out and what follows its last check unchecked" : "") << "\n";
  return {status, true, backend.passes(), seconds, backend.finalState().hash};
}

int recordedPace(const Recording& recording) {
  // Within the window's range of paces, as --pace takes them.
  return declaredRange(SettingName::Pace).clamp(recording.header.pace);
}

int runReplay(const ReplayOptions& options) {
  const ReplayOutcome outcome = replayRecording(options);
  if (options.timedemo && outcome.ran) {
    // 12000 passes in 2.5 s print as 4800 passes a second; a time of zero prints 0 instead of
    // dividing by it.
    std::printf("%s: %lld passes in %.6f s, %.0f passes a second; final hash %s\n", options.file.string().c_str(),
                static_cast<long long>(outcome.passes), outcome.seconds,
                outcome.seconds > 0 ? static_cast<double>(outcome.passes) / outcome.seconds : 0.0,
                hexHash(outcome.finalHash).c_str());
  }
  return outcome.status;
}

}  // namespace vx
