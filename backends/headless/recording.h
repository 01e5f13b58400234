#pragma once
// Recordings: everything a run took from outside, as a script that replays
// it exactly (the format is told in the README, "Recordings").
//
// A run is deterministic once its inputs are fixed: the keys the program read
// (by its key poll or by line input), the time of day it read, the pilot
// record at the start and the data files. Keys enter the program only at
// yields, so a key is placed by the yields before it: `pass N` (N pass ends)
// or `wait N` (N yields of any kind), then `key K`, typed at once for the
// program to read before its next yield. A whole reply typed at a line
// request is `line TEXT`. The clock, sampled at every yield, is written only
// when the program reads a second it has not read before: `clock HH:MM:SS`.
// Every 100 pass ends, and when the run ends, `check` holds the state's hash
// (state_hash.h); `end` holds it when the program ended by itself, `stop`
// marks a run ended from outside (the window closed, the script done).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "backends/common/pace.h"
#include "backends/headless/script.h"
#include "backends/headless/state_hash.h"
#include "platform/backend.h"
#include "platform/files.h"

namespace vx {

inline constexpr int kRecordingVersion = 1;
inline constexpr std::int64_t kPassesPerCheck = 100;

// The files a run reads besides the pilot record: the pictures and the sector maps.
inline constexpr const char* kRecordedDataFiles[] = {"INTRO.", "COCKPIT.", "NW", "NC", "NE", "SW", "SC", "SE"};

struct DataFileSum {
  std::string name;
  std::int64_t size = -1;  // -1: not found
  std::uint64_t hash = 0;
  bool operator==(const DataFileSum&) const = default;
};

struct RecordingHeader {
  std::string madeBy;                  // a comment: the program and the date
  int pace = kDefaultPassesPerSecond;  // a recording that names none
  PlayerAtStart player = PlayerAtStart::Missing;
  std::string playerBytes;
  bool recordElsewhere = false;  // another run kept the pilot record: this one kept none
  std::vector<DataFileSum> data;
  std::vector<std::string> fields;
};

// The data files as a run finds them.
std::vector<DataFileSum> dataFileSums(const FileLocator& files);
// What PLAYER.DAT holds now, for the header.
void readPlayerAtStart(const FileLocator& files, RecordingHeader& header);

enum class TapeKind : std::uint8_t { Yield, Key, LineTaken, Clock, Check, FlightBegun, End, Stop };

struct TapeEvent {
  TapeKind kind = TapeKind::Yield;
  YieldKind yield = YieldKind::WaitTurn;  // Yield
  bool linePrompt = false;                // Yield
  char key = 0;                           // Key
  bool lineInput = false;                 // Key
  std::int64_t value = 0;                 // Clock: ms of the day; Check, End: passes of the run
  StateHash state;                        // Check, End
};

// The text of a recording, made as its events come: `text()` holds the lines
// that are complete. A count of yields, and a line request, stay pending until
// what follows them is known.
class TapeText {
 public:
  explicit TapeText(const RecordingHeader& header);
  void add(const TapeEvent& event);
  // Every pending count and line written out, as at the end of a run.
  void finish();
  const std::string& text() const { return text_; }

 private:
  void addPlain(const TapeEvent& event);
  void flushYields();
  void flushLineRequest(bool clean);
  void lineOut(const std::string& line) { text_ += line + "\n"; }

  std::string text_;
  std::int64_t yields_ = 0;
  bool allPasses_ = true;
  bool inLine_ = false;
  bool plainLine_ = false;  // the request under way is written key by key
  std::vector<TapeEvent> lineEvents_;
};

// The whole text of a recording of these events.
std::string recordingText(const RecordingHeader& header, const std::vector<TapeEvent>& events);

// The commands of a recording's run, parsed one at a time from its text as a
// feed comes to them: a replay holds the text and the command it is at, not
// every command parsed (a command holds many times the bytes of its line).
// Made by readRecording, which has read every line and found it sound.
class RecordingBody {
 public:
  RecordingBody() = default;
  // The commands of the first `length` bytes of `text` from the line that
  // begins at byte `first` (line `firstLine`), whose checks and end hold the
  // passes `checks`.
  RecordingBody(std::shared_ptr<const std::string> text, std::size_t length, std::size_t first, int firstLine,
                std::vector<std::int64_t> checks);
  bool empty() const { return firstLine_ == 0; }
  // The command the feed is at; nothing after the last. Its `source` is left
  // empty (most commands are never told): source() makes it.
  const ScriptCommand* current() const { return current_ ? &*current_ : nullptr; }
  std::string source() const;
  void next();
  // Past the last command, and back to the first.
  void toEnd();
  void rewind();
  // The passes of the first check or end from the current command on, the
  // current one included; nothing when none comes.
  std::optional<std::int64_t> checkedPassesAhead() const;

 private:
  std::shared_ptr<const std::string> text_;
  std::size_t length_ = 0;
  std::size_t first_ = 0;  // where the first command's line begins
  int firstLine_ = 0;      // its number; 0: no command
  std::shared_ptr<const std::vector<std::int64_t>> checks_;
  std::optional<ScriptReader> reader_;
  std::optional<ScriptCommand> current_;
  std::size_t checksBehind_ = 0;
};

// A recording read back: its header and the commands of the run.
struct Recording {
  RecordingHeader header;
  RecordingBody body;
  bool complete = false;  // ends with `end` or `stop`
  bool cut = false;       // its last line had no line end (cut off inside it) and is left out
};

// The recording in `text`, or what is wrong with it, as one line without the
// file's name (".. is not a VORANEX recording", "line 7 (...): ..."). The
// recording keeps the text. A last line without a line end was cut off as it
// was written (a kill, a power cut): it is left out, and the lines before it
// replay.
std::variant<Recording, std::string> readRecording(std::string text);

}  // namespace vx
