#include "backends/sdl/audio_output.h"

#include <algorithm>
#include <chrono>

#include <SDL.h>

#include "backends/common/sound_volume.h"

namespace vx {

namespace {
constexpr int kBlockSamples = 240;  // 5 ms
constexpr std::int64_t kNsPerSecond = 1'000'000'000;
constexpr std::int64_t kLeadSamples = kBlockSamples + 16 + 128;  // a block, an impulse's reach, slack
constexpr std::int64_t kLeadTicks = kLeadSamples * kTimerHz / SpeakerRenderer::kSampleRate;
// Between two blocks the clock runs on by the steady clock, but no further
// than this past the last block: a device that stalls holds the clock.
constexpr std::int64_t kMostAheadNs = 4 * kBlockSamples * kNsPerSecond / SpeakerRenderer::kSampleRate;
constexpr int kFadeWaitMs = 100;

std::int64_t steadyNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
}  // namespace

std::unique_ptr<AudioOutput> AudioOutput::open(std::string& problem) {
  std::unique_ptr<AudioOutput> output(new AudioOutput());
  SDL_AudioSpec wanted{};
  wanted.freq = SpeakerRenderer::kSampleRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = kBlockSamples;
  wanted.callback = &AudioOutput::fillCallback;
  wanted.userdata = output.get();
  // Whatever the device takes, SDL converts to it from this.
  SDL_AudioSpec obtained{};
  output->blockEndNs_ = steadyNs();
  output->device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (output->device_ == 0) {
    problem = SDL_GetError();
    return nullptr;
  }
  SDL_PauseAudioDevice(output->device_, 0);
  return output;
}

AudioOutput::~AudioOutput() {
  closing_ = true;
  for (int waited = 0; !faded_ && waited < kFadeWaitMs; waited += 2) SDL_Delay(2);
  SDL_CloseAudioDevice(device_);
}

std::int64_t AudioOutput::nowTicks() const {
  const std::lock_guard lock(mutex_);
  const std::int64_t sinceBlockNs = std::clamp<std::int64_t>(steadyNs() - blockEndNs_, 0, kMostAheadNs);
  const std::int64_t now = blockEndTick_ + kLeadTicks + sinceBlockNs * kTimerHz / kNsPerSecond;
  lastNow_ = std::max(lastNow_, now);
  return lastNow_;
}

void AudioOutput::write(const SpeakerEvent& event) {
  const std::lock_guard lock(mutex_);
  incoming_.push_back(event);
}

void AudioOutput::fillCallback(void* self, Uint8* stream, int bytes) {
  // The device's buffer is 16-bit samples, aligned for them.
  static_cast<AudioOutput*>(self)->fill(reinterpret_cast<std::int16_t*>(stream),
                                        static_cast<std::size_t>(bytes) / sizeof(std::int16_t));
}

void AudioOutput::fill(std::int16_t* samples, std::size_t count) {
  {
    const std::lock_guard lock(mutex_);
    taken_.swap(incoming_);
  }
  for (const auto& event : taken_) renderer_.write(event);
  taken_.clear();
  renderer_.render(std::span(samples, count));

  // The gain moves to where it is wanted across the block, never in a jump.
  const float wanted = closing_ || muted_ ? 0.0f : volumeGain(volume_);
  const float from = gain_;
  rampGain(std::span(samples, count), from, wanted);
  gain_ = wanted;
  if (closing_ && from == 0.0f) faded_ = true;  // a whole block of silence has gone out

  const std::lock_guard lock(mutex_);
  blockEndTick_ = renderer_.nextSampleTick();
  blockEndNs_ = steadyNs();
}

}  // namespace vx
