#pragma once
// The machine of a scripted run: no window, no sound device, a virtual clock
// that moves only at yields, and a script that types keys and takes dumps and
// screenshots there. Same script, same files: byte-identical outputs. The
// speaker logs its calls and writes and may render a WAV file
// (headless_speaker.h).
//
// The clock moves before the script acts: 100 ms at a pass end, 10 ms at a
// deck poll, a wait turn or a line wait, a frame's own duration at a frame.
// A flight taken back takes the clock the game reads back with it; the
// speaker's time, the run's own, never goes back.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "backends/common/printer_file.h"
#include "backends/headless/headless_speaker.h"
#include "backends/headless/script.h"
#include "backends/headless/tape_backend.h"
#include "platform/backend.h"

namespace vx {

struct HeadlessOptions {
  std::vector<ScriptCommand> script;
  std::filesystem::path outDirectory = ".";
  std::int64_t startClockMs = 12LL * 60 * 60 * 1000;
  std::int64_t maxPasses = 100000;
  std::int64_t maxYields = 1000000;
  // Where the sound of the run goes, if anywhere.
  std::optional<std::filesystem::path> wavFile;
  bool speakerFilter = true;  // the WAV file heard through the speaker in its case
};

class HeadlessBackend : public Backend, public ClockTakenBack {
 public:
  explicit HeadlessBackend(HeadlessOptions options);

  void attach(Platform& platform) override;
  // Runs the commands that act at once before the program starts; ends the run
  // at once (RunEnded) when that exhausts the script.
  void programStarting() override;
  // After the program has ended by itself: the remaining dumps and shots run;
  // the exit status is 3 when a waiting command was left, else 0.
  int programFinished() override;

  void yield(const YieldEvent& event) override;
  // The time of day the game reads.
  std::int64_t timeOfDayMs() const override { return clockMs_ + takenBackMs_; }
  void takeClockBack(std::int64_t timeOfDayMs) override { takenBackMs_ = timeOfDayMs - clockMs_; }
  void keyRead(std::uint32_t tag) override;
  // The command after `back` becomes current at the yield play goes on from.
  void flightTakenBack(const YieldEvent& at) override;
  void lineTaken() override;
  void printerLine(std::string_view line) override;
  std::optional<std::string> printerProblem() const override { return printer_.problem(); }
  SpeakerPort& speakerPort() override { return speaker_; }
  void reportProblem(std::string_view message) override;

  // The time of day the game reads, as hh:mm:ss.mmm.
  std::string clockText() const { return timeOfDayText(timeOfDayMs()); }
  // After the run, however it ended: the WAV file is completed and the logs
  // closed. The first problem of the run's outputs (the dumps, the shots,
  // the sound), each told already when it came; the run then ends with
  // status 1.
  std::optional<std::string> finishOutputs() {
    const auto sound = speaker_.finish();
    return outputProblem_ ? outputProblem_ : sound;
  }

 private:
  bool hasCurrent() const { return current_ < options_.script.size(); }
  const ScriptCommand& current() const { return options_.script[current_]; }
  // Lets the current command act on an event; true when that completes it.
  bool act(const YieldEvent* event, bool becoming);
  // Moves to the next command, running those that act at once; the new
  // waiting command then sees `event` as the one it became current at.
  void advance(const YieldEvent* event);
  void moveTo(std::size_t index, const YieldEvent* event);
  void runAtOnce(const ScriptCommand& command);
  [[noreturn]] void stuck(const std::string& why);

  HeadlessOptions options_;
  Platform* platform_ = nullptr;
  std::int64_t clockMs_;          // the run's virtual time, the speaker's
  std::int64_t takenBackMs_ = 0;  // how far the game's clock stands from it
  std::size_t current_ = 0;
  // Progress of the current command.
  std::int64_t counted_ = 0;   // pass/wait: events counted; key: keys typed
  std::int64_t keysRead_ = 0;  // key: typed keys the program has read
  std::size_t lineTyped_ = 0;  // line: characters typed so far
  bool lineStarted_ = false;   // line: its prompt has come
  std::int64_t yieldsWhileCurrent_ = 0;
  std::int64_t passesWhileCurrent_ = 0;
  std::uint32_t nextTag_ = 1;
  std::uint32_t pendingTag_ = 0;  // tag of the key command's last typed key
  PrinterFile printer_{options_.outDirectory, OutputStart::Emptied};
  HeadlessSpeaker speaker_;
  std::optional<std::string> outputProblem_;
};

}  // namespace vx
