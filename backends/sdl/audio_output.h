#pragma once
// The speaker through the sound device: the timed writes of the game go to
// SDL's audio thread, which renders them (speaker_renderer.h) into 48 kHz
// 16-bit mono blocks of 5 ms.
//
// The program's clock for the speaker is the sound's own: a write made now
// lands a fixed lead (a block, an impulse's reach and some slack: about
// 8 ms) after the last sample handed to the device, told apart between two
// blocks by the steady clock. So the sound never drifts from the game, a
// write is never too late for its block, and a key is heard its lead plus
// the device's buffer after the game acts on it.
//
// Volume in steps of 3 dB, 0 silent; muting and the program's end fade out
// over 10 ms instead of cutting the sound off.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <SDL_audio.h>

#include "backends/common/sound_volume.h"
#include "machine/speaker_port.h"
#include "machine/speaker_renderer.h"

namespace vx {

class AudioOutput final : public SpeakerPort {
 public:
  // The sound device, started, or nothing with SDL's reason. SDL's audio
  // must be initialised.
  static std::unique_ptr<AudioOutput> open(std::string& problem);
  // Fades out and closes the device.
  ~AudioOutput() override;
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  std::int64_t nowTicks() const override;
  void write(const SpeakerEvent& event) override;

  void setVolume(int volume) { volume_ = volume; }
  void setMuted(bool muted) { muted_ = muted; }

 private:
  AudioOutput() = default;
  static void fillCallback(void* self, Uint8* stream, int bytes);
  void fill(std::int16_t* samples, std::size_t count);

  SDL_AudioDeviceID device_ = 0;

  // Shared by the game and the audio thread.
  mutable std::mutex mutex_;
  std::vector<SpeakerEvent> incoming_;
  std::int64_t blockEndTick_ = 0;     // the tick after the last sample handed out
  std::int64_t blockEndNs_ = 0;       // when that was, on the steady clock
  mutable std::int64_t lastNow_ = 0;  // nowTicks never goes back
  std::atomic<int> volume_ = kDefaultVolume;
  std::atomic<bool> muted_ = false;
  std::atomic<bool> closing_ = false;
  std::atomic<bool> faded_ = false;

  // The audio thread's alone.
  SpeakerRenderer renderer_;
  std::vector<SpeakerEvent> taken_;
  float gain_ = 0.0f;  // ramps to the wanted gain a block at a time
};

}  // namespace vx
