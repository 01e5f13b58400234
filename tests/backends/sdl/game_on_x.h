#pragma once
// The game itself in the window, played the way a person plays it: an
// answer is typed once the screen shows the game waiting for it (its line
// cursor), and how far the run has come is read from its recording, which
// the window writes as it goes (flushed whenever the game waits for the
// player and at every check). Nothing waits on time: on a slow or loaded
// machine everything simply comes later.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "tests/backends/sdl/x_session.h"

namespace vx::test {

// Whether a shot of the window shows the line cursor: a blank cell of the
// 80-column text screen or of the 40-column graphics screen underlined in
// its two bottom pixel rows, the cell before it not, the cell after it blank.
bool showsLineCursor(const Shot& window);

// The recording a window run writes into `folder` (the one
// voranex-YYYYMMDD-HHMMSS.rec there), read as far as it is written.
class RunRecording {
 public:
  explicit RunRecording(std::filesystem::path folder) : folder_(std::move(folder)) {}

  const std::filesystem::path& folder() const { return folder_; }
  std::optional<std::filesystem::path> file() const;
  std::string text() const;
  // The line replies taken so far (`line` commands).
  int replies() const;
  // The lines reading exactly `line`.
  int count(const std::string& line) const;
  // Whether a check at pass `passes` is in.
  bool checksAt(int passes) const;
  // The flight's first deck poll is in: a check after the last reply.
  bool onTheDeck() const;

 private:
  std::filesystem::path folder_;
};

// The game run in the window of `session`, its recording in `folder`.
class GameOnX {
 public:
  // Generous: only a hang goes past it.
  static constexpr std::chrono::seconds kPatience{120};

  GameOnX(const XSession& session, unsigned long window, std::filesystem::path folder)
      : session_(session), window_(window), recording_(std::move(folder)) {}

  const RunRecording& recording() const { return recording_; }

  // Waits until the game asks its next question: the recording has every
  // reply given before, and the window shows the cursor. False (with a
  // failure told) when it does not come.
  bool awaitQuestion();
  // Types `keys` (xdotool key names) once the next question is asked.
  bool answer(const std::string& keys) { return awaitQuestion() && press(keys); }
  // Waits for the deck after the last answer.
  bool reachTheDeck();
  // Opens the throttle `steps` steps on the deck, a handful at a time, each
  // once the recording shows the game has read the handful before: the
  // type-ahead buffer holds only fifteen keys.
  bool openThrottle(int steps);
  bool press(const std::string& keys) const;

 private:
  const XSession& session_;
  unsigned long window_;
  RunRecording recording_;
  int answers_ = 0;
};

}  // namespace vx::test
