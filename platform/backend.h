#pragma once
// The machine below the platform seam. The game core runs plainly and
// sequentially; it hands control to the backend only at yields:
//  - PassEnd:  after the last step a main-loop pass runs;
//  - DeckPoll: after each turn of the wait on the deck;
//  - WaitTurn: each turn of a timed wait, a pause or any other waiting loop;
//  - LineWait: each time line input needs a character and the buffer is empty
//              (the first one of a request, after its prompt, is the line prompt);
//  - Frame:    after a picture that is meant to be seen for a while.
// The window backend presents the picture, handles events and paces there; the
// headless backend runs its script there.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "machine/speaker_port.h"

namespace vx {

class Platform;

enum class YieldKind { PassEnd, DeckPoll, WaitTurn, LineWait, Frame };

struct YieldEvent {
  YieldKind kind = YieldKind::WaitTurn;
  bool linePrompt = false;  // LineWait only: the first wait of a line request
  int frameMs = 0;          // Frame only: how long the picture is meant to stand
  // Frame only: the duration is at the default pace and scales with the
  // window's pace (animation steps); false where it is the length of sound
  // already written, which keeps real time.
  bool scalesWithPace = true;
};

// Thrown by a backend to end the run from any yield: the script is exhausted,
// the window was closed; or by the platform when a file the game cannot go on
// without is missing. The one loop of the program entry catches it.
struct RunEnded {
  int exitStatus = 0;
};

inline constexpr int kExitMissingFile = 1;

// Thrown by a backend at a yield when the player asks to take the flight back
// ten seconds; the recording that wraps the backend answers it.
struct GoBackRequested {};

class Backend {
 public:
  virtual ~Backend() = default;

  // Called once the platform exists, before the game starts.
  virtual void attach(Platform& platform) = 0;
  virtual void yield(const YieldEvent& event) = 0;
  // Milliseconds since midnight.
  virtual std::int64_t timeOfDayMs() const = 0;

  // The program has read a key that this backend typed with `tag`.
  virtual void keyRead(std::uint32_t tag) { (void)tag; }
  // The key the program has just read, by its key poll or by line input.
  virtual void keyTaken(char character, bool lineInput) {
    (void)character;
    (void)lineInput;
  }
  // Line input has taken a reply (also one refused with "Redo from start").
  virtual void lineTaken() {}
  // The game is starting a new flight.
  virtual void flightBegun() {}
  // The run has been simulated again, unseen, up to this yield of a flight,
  // and play goes on from it: show it and answer it as already answered.
  virtual void flightTakenBack(const YieldEvent& at) { (void)at; }
  // Just before the game starts; may already end the run (RunEnded).
  virtual void programStarting() {}
  // The game has come to its end by itself; gives the exit status.
  virtual int programFinished() { return 0; }

  virtual void printerLine(std::string_view line) = 0;
  // Why the printer could not print the last line, or nothing when it did.
  virtual std::optional<std::string> printerProblem() const { return std::nullopt; }
  // The speaker hardware the game's sound routines write to.
  virtual SpeakerPort& speakerPort() = 0;
  // A problem the player should see: a file that is missing or damaged.
  virtual void reportProblem(std::string_view message) = 0;
};

}  // namespace vx
