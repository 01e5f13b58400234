#pragma once
// Runs that are recorded, taken back and replayed (backends/headless/recording.h).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "backends/common/pace.h"
#include "backends/headless/recording.h"
#include "platform/backend.h"
#include "platform/files.h"

namespace vx {

struct RecordedRunOptions {
  std::optional<std::filesystem::path> file;  // where the recording goes; none: kept in memory only
  bool fileMadeForRun = false;                // the file was made empty for this run (takeRecordingNameAndRotate)
  int pace = kDefaultPassesPerSecond;
  bool required = false;  // named by --record: a recording that cannot be written fails the run (status 1)
};

// Plays the game on `live`, recording everything it takes from it; when the
// player takes a flight back, the run is simulated again from its start,
// unseen, and play goes on from ten seconds earlier. The exit status.
int runRecorded(Backend& live, const FileLocator& files, const RecordedRunOptions& options);

struct ReplayOptions {
  std::filesystem::path file;
  std::optional<Recording> recording;  // the file as read already; none: read here
  Backend* window = nullptr;           // shows the replay at its pace; none: headless, as fast as it goes
  // --dir: searched first for pictures and maps, and where outputs go without
  // --out; the replay itself always runs in a scratch folder.
  std::optional<std::filesystem::path> directory;
  std::optional<std::filesystem::path> dataDirectory;
  std::optional<std::filesystem::path> outDirectory;  // dumps and shots the recording asks for
  bool timedemo = false;
};

struct ReplayOutcome {
  int status = 0;
  bool ran = false;  // the recording was read and the run made: the figures below hold
  std::int64_t passes = 0;
  double seconds = 0;           // the run's time, from the program's start to its end
  std::uint64_t finalHash = 0;  // the state's and display memory's at the end
};

// Replays a recording; status 2 (and nothing written) when it cannot be read,
// 3 when the replay diverges from it. What went wrong is told on stderr.
ReplayOutcome replayRecording(const ReplayOptions& options);

// The recording in `file`; nothing when it cannot be read, which is told on
// stderr (the replay then ends with status 2).
std::optional<Recording> readRecordingFile(const std::filesystem::path& file);

// The pace a recording was made at, for the window that replays it.
int recordedPace(const Recording& recording);

// replayRecording, and with `timedemo` the figures on stdout; the exit status.
int runReplay(const ReplayOptions& options);

}  // namespace vx
