#pragma once
// The speaker in the page: the game's timed writes are rendered
// (speaker_renderer.h) into 48 kHz blocks when the browser's audio asks for
// them, the way the window's sound device does (backends/sdl/audio_output.h):
// the program's clock for the speaker is the sound's own, a fixed lead (a
// block, an impulse's reach and some slack) after the last sample handed
// out, told apart between two blocks by the page's clock and held when the
// audio stalls. Everything runs on the page's one thread: the audio's
// requests come while the game waits at a yield.
//
// Before the first block (browsers start sound only at a key or a click) the
// clock runs on the page's clock alone and the writes are rendered into
// nothing as their time passes, so the sound starts with what is current.

#include <array>
#include <cstdint>
#include <functional>
#include <span>

#include "backends/common/sound_volume.h"
#include "machine/speaker_port.h"
#include "machine/speaker_renderer.h"

namespace vx {

class PageSpeaker final : public SpeakerPort {
 public:
  static constexpr std::int64_t kBlockSamples = 1024;

  // `nowNs` reads the page's steady clock.
  explicit PageSpeaker(std::function<std::int64_t()> nowNs);

  std::int64_t nowTicks() const override;
  void write(const SpeakerEvent& event) override;

  // The next block of samples for the browser's audio.
  void fill(std::span<std::int16_t> samples);

  void setVolume(int volume) { volume_ = volume; }
  void setMuted(bool muted) { muted_ = muted; }

 private:
  void renderAwayUntil(std::int64_t tick);

  std::function<std::int64_t()> nowNs_;
  SpeakerRenderer renderer_;
  std::int64_t blockEndTick_ = 0;  // the tick after the last sample handed out
  std::int64_t blockEndNs_ = 0;    // when that was
  bool sounding_ = false;          // a block has been asked for
  mutable std::int64_t lastNow_ = 0;
  int volume_ = kDefaultVolume;
  bool muted_ = false;
  float gain_ = 0.0f;
  std::array<std::int16_t, kBlockSamples> away_{};  // where the silence before the first block goes
};

}  // namespace vx
