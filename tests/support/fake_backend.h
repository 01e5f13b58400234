#pragma once
// A backend for tests of the platform: a clock that moves 10 ms a yield, keys
// typed from a queue one per yield (or all at once), and everything the
// program sends to printer, speaker and problems recorded (the sound calls,
// and each write to the speaker hardware with its time); a test may look at
// the screen at every yield.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/platform.h"

namespace vx::test {

// The speaker of the fake backend: its clock is the backend's, in timer ticks.
class FakeSpeaker : public SpeakerPort {
 public:
  explicit FakeSpeaker(const std::int64_t& clockMs) : clockMs_(clockMs) {}
  std::int64_t nowTicks() const override { return clockMs_ * kTimerHz / 1000; }
  void write(const SpeakerEvent& event) override { writes.push_back(event); }
  void called(SoundCall call, int argument) override {
    if (call == SoundCall::SpeakerTone) tones.push_back(argument);
    if (call == SoundCall::NoiseBurst) bursts.push_back(argument);
    if (call == SoundCall::SpeakerOff) ++offs;
  }

  std::vector<int> tones;
  std::vector<int> bursts;
  int offs = 0;
  std::vector<SpeakerEvent> writes;

 private:
  const std::int64_t& clockMs_;
};

class FakeBackend : public Backend {
 public:
  void attach(Platform& platform) override { platform_ = &platform; }
  void yield(const YieldEvent& event) override {
    yields.push_back(event);
    if (onYield) onYield(event);
    clockMs += event.kind == YieldKind::PassEnd ? 100 : 10;
    if (!pendingKeys.empty() && platform_->keyBuffer().empty()) {
      platform_->keyBuffer().type(pendingKeys.front());
      pendingKeys.pop_front();
    } else if (pendingKeys.empty() && event.kind == YieldKind::LineWait) {
      throw RunEnded{99};  // the test ran out of keys: nothing more will come
    }
  }
  std::int64_t timeOfDayMs() const override { return clockMs; }
  void lineTaken() override { ++linesTaken; }
  void printerLine(std::string_view line) override { printed.emplace_back(line); }
  SpeakerPort& speakerPort() override { return speaker; }
  void reportProblem(std::string_view message) override { problems.emplace_back(message); }

  void typeLater(std::string_view keys) { pendingKeys.insert(pendingKeys.end(), keys.begin(), keys.end()); }

  // Called at each yield while its picture stands, before the clock moves.
  std::function<void(const YieldEvent&)> onYield;
  std::deque<char> pendingKeys;
  std::vector<YieldEvent> yields;
  std::vector<std::string> printed;
  std::vector<std::string> problems;
  std::int64_t clockMs = 12LL * 3600 * 1000;
  FakeSpeaker speaker{clockMs};
  std::vector<int>& tones = speaker.tones;
  std::vector<int>& bursts = speaker.bursts;
  int linesTaken = 0;

 private:
  Platform* platform_ = nullptr;
};

}  // namespace vx::test
