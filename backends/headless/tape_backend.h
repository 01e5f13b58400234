#pragma once
// The backend between the game and the machine that records a run and plays
// recordings back (recording.h). It wraps the machine the player is at (the
// window, or a scripted headless run) and runs in up to two phases:
//  - feeding: the keys, replies and clock readings come from a recording; the
//    state is checked against its checks; the yields are answered at once and
//    nothing is shown, sounded or written (a run simulated again to take a
//    flight back), or the window shows them at its pace (a replay);
//  - live: the wrapped machine answers, and everything the program takes from
//    it is added to the record.
// A feed that ends goes live (taking back) or ends the run (a replay).
//
// Taking back: when the wrapped machine asks for it (GoBackRequested) while a
// flight is flown, the record is cut to the yield ten seconds of game time
// earlier (or the flight's first deck poll) and TakeBack is thrown out of the
// game; the program then simulates the run again from its start on a fresh
// platform fed by the cut record, and play goes on from that yield.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backends/headless/recording.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "platform/output_files.h"

namespace vx {

class RecordingFile;

// One yield of the flight flown now, from its first deck poll on.
struct FlightMark {
  std::int64_t gameMs = 0;   // game time from the flight's start, this yield included
  std::int64_t clockMs = 0;  // the clock as the program read it after the yield
  std::size_t eventsAfter = 0;
};

// The record of a run, kept across the runs that taking back starts.
struct TapeRecord {
  RecordingHeader header;
  std::vector<TapeEvent> events;
  std::vector<FlightMark> marks;
  std::optional<TapeText> text;   // the complete lines so far
  RecordingFile* file = nullptr;  // where it is written as it grows, if anywhere
  bool ended = false;             // `end` or `stop` is in
  bool faultTold = false;         // the file's fault has been told

  explicit TapeRecord(RecordingHeader head) : header(std::move(head)) { text.emplace(header); }
  // Back to the first `events` events, the marks to the first `marks`: the
  // text is made anew and the file rewritten.
  void cut(std::size_t events, std::size_t marks);
  // `stop` when neither `end` nor `stop` is in yet, and the file up to date.
  void close();
};

inline constexpr std::int64_t kTakeBackMs = 10'000;

// Thrown out of the game when a flight is taken back; the record is cut.
struct TakeBack {
  std::int64_t clockMs = 0;  // the clock at the yield play goes on from
};

inline constexpr int kExitDiverged = 3;

// A wrapped machine with a clock of its own (the scripted run's): when play
// goes on from an earlier yield it is told the time of day the game reads from
// there on, so that what it shows of the clock is what the game saw.
class ClockTakenBack {
 public:
  virtual void takeClockBack(std::int64_t timeOfDayMs) = 0;

 protected:
  ~ClockTakenBack() = default;
};

struct TapeOptions {
  Backend* inner = nullptr;      // the machine the player is at; none in a headless replay
  TapeRecord* record = nullptr;  // the live phase records here; none in a replay
  RecordingBody feed;
  bool presented = false;  // the feed is shown by `inner` at its pace (a replay in the window)
  bool goLiveAtFeedEnd = true;
  std::string name;                                   // the recording, for messages
  std::vector<std::string> fields;                    // its fields' names, for messages
  std::optional<FileLocator> liveFiles;               // where the files are once play goes on
  std::int64_t liveClockMs = 0;                       // the clock play goes on from
  std::optional<std::filesystem::path> outDirectory;  // dumps and shots of a replay
  std::function<void()> wentLive;                     // called once play goes on
  std::int64_t maxYields = 0;                         // a feed that runs longer ends the run with status 3; 0: no limit
};

class TapeBackend final : public Backend {
 public:
  explicit TapeBackend(TapeOptions options);
  ~TapeBackend() override;

  void attach(Platform& platform) override;
  void yield(const YieldEvent& event) override;
  std::int64_t timeOfDayMs() const override;
  void keyRead(std::uint32_t tag) override;
  void keyTaken(char character, bool lineInput) override;
  void lineTaken() override;
  void flightBegun() override;
  void programStarting() override;
  int programFinished() override;
  void printerLine(std::string_view line) override;
  std::optional<std::string> printerProblem() const override;
  SpeakerPort& speakerPort() override;
  void reportProblem(std::string_view message) override;

  // After the run: pass ends in all, and the state's hash at the end.
  std::int64_t passes() const { return runPasses_; }
  StateHash finalState() const;
  // The record a live phase adds to, once its header is known.
  void setRecord(TapeRecord* record) { options_.record = record; }

 private:
  class ShadowSpeaker;

  bool live() const { return !feeding_; }
  // Feeding.
  bool hasCommand() const { return options_.feed.current() != nullptr; }
  const ScriptCommand& command() const { return *options_.feed.current(); }
  // From the current command on (past it first with `pastCurrent`), the
  // commands that act at once run, up to one that waits for `event` or later.
  void feedOn(bool pastCurrent, const YieldEvent* event);
  // A feed runs no more pass ends than its recording accounts for: up to its
  // next check (or end), and after its last check kPassesPerCheck more, as a
  // recording checks every kPassesPerCheck pass ends; past them it diverges.
  void keepToPassesAccountedFor();
  bool feedAct(const YieldEvent& event, bool becoming);
  void feedAtOnce(const ScriptCommand& command);
  void feedEnded(const YieldEvent* event);
  void checkState(const ScriptCommand& command);
  void diverge(const std::string& why);
  void goLive(const YieldEvent* event);
  // Live.
  void append(const TapeEvent& event);
  void appendState(TapeKind kind);
  void flush();
  void goBack(const YieldEvent& event, bool atMark);
  template <typename Call>
  void forwardEnding(Call call);

  TapeOptions options_;
  Platform* platform_ = nullptr;
  bool feeding_ = false;
  // Feeding.
  std::int64_t counted_ = 0;
  std::int64_t lastCheckedPasses_ = 0;
  std::size_t lineTyped_ = 0;
  bool lineStarted_ = false;
  std::int64_t feedClockMs_ = 12LL * 3600 * 1000;
  std::optional<std::string> divergence_;
  std::unique_ptr<ShadowSpeaker> shadow_;
  // Live: the clock as sampled at the last yield, the last second written.
  std::int64_t clockOffsetMs_ = 0;
  mutable std::int64_t sampleMs_ = 0;
  mutable std::int64_t lastClockSecond_ = -1;
  // Both phases.
  std::int64_t runPasses_ = 0;
  std::int64_t yields_ = 0;
  int flights_ = 0;
  bool flying_ = false;
};

}  // namespace vx
