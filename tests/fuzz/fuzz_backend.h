#pragma once
// The machine of a fuzz target: the input's bytes are typed one per line
// wait, and the run ends (RunEnded) when they are used up. Nothing is shown,
// printed or sounded; problems are counted.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "machine/speaker_port.h"
#include "platform/backend.h"
#include "platform/platform.h"

namespace vx::fuzz {

class SilentSpeaker : public SpeakerPort {
 public:
  std::int64_t nowTicks() const override { return 0; }
  void write(const SpeakerEvent&) override {}
};

class TypingBackend : public Backend {
 public:
  explicit TypingBackend(std::string_view keys = {}) : keys_(keys) {}
  void typeNext(std::string_view keys) {
    keys_ = keys;
    at_ = 0;
  }

  void attach(Platform& platform) override { platform_ = &platform; }
  void yield(const YieldEvent& event) override {
    clockMs_ += 10;
    if (event.kind != YieldKind::LineWait) return;
    if (at_ >= keys_.size()) throw RunEnded{0};
    platform_->keyBuffer().type(keys_[at_++]);
  }
  std::int64_t timeOfDayMs() const override { return clockMs_; }
  void printerLine(std::string_view) override {}
  SpeakerPort& speakerPort() override { return speaker_; }
  void reportProblem(std::string_view) override { ++problems; }

  int problems = 0;

 private:
  Platform* platform_ = nullptr;
  std::string_view keys_;
  std::size_t at_ = 0;
  std::int64_t clockMs_ = 12LL * 3600 * 1000;
  SilentSpeaker speaker_;
};

// A failed check: abort, so that libFuzzer keeps the input that made it.
[[noreturn]] void fail(const char* what);
#define VX_FUZZ_CHECK(condition)                    \
  do {                                              \
    if (!(condition)) ::vx::fuzz::fail(#condition); \
  } while (0)

}  // namespace vx::fuzz
