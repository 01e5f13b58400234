#include "backends/web/page_speaker.h"

#include <algorithm>

#include "backends/common/sound_volume.h"

namespace vx {

namespace {
constexpr std::int64_t kNsPerSecond = 1'000'000'000;
constexpr std::int64_t kLeadSamples = PageSpeaker::kBlockSamples + 16 + 128;  // a block, an impulse's reach, slack
constexpr std::int64_t kLeadTicks = kLeadSamples * kTimerHz / SpeakerRenderer::kSampleRate;
// Between two blocks the clock runs on by the page's clock, but no further
// than this past the last block: audio that stalls holds the clock.
constexpr std::int64_t kMostAheadNs = 4 * PageSpeaker::kBlockSamples * kNsPerSecond / SpeakerRenderer::kSampleRate;
}  // namespace

PageSpeaker::PageSpeaker(std::function<std::int64_t()> nowNs) : nowNs_(std::move(nowNs)), blockEndNs_(nowNs_()) {}

std::int64_t PageSpeaker::nowTicks() const {
  const std::int64_t sinceNs = nowNs_() - blockEndNs_;
  const std::int64_t aheadNs = sounding_ ? std::clamp<std::int64_t>(sinceNs, 0, kMostAheadNs) : sinceNs;
  lastNow_ = std::max(lastNow_, blockEndTick_ + kLeadTicks + aheadNs * kTimerHz / kNsPerSecond);
  return lastNow_;
}

void PageSpeaker::write(const SpeakerEvent& event) {
  renderer_.write(event);
  // Silent until the first block: what has passed is rendered away, so the
  // renderer does not hold every write of a long silence.
  if (!sounding_) renderAwayUntil(event.tick);
}

void PageSpeaker::renderAwayUntil(std::int64_t tick) {
  for (std::int64_t left = renderer_.samplesFinalAt(tick) - renderer_.samplesRendered(); left > 0;) {
    const std::size_t now = static_cast<std::size_t>(std::min<std::int64_t>(left, kBlockSamples));
    renderer_.render(std::span(away_).first(now));
    left -= static_cast<std::int64_t>(now);
  }
}

void PageSpeaker::fill(std::span<std::int16_t> samples) {
  if (!sounding_) {
    // The sound starts now: the samples from here stand for now.
    renderAwayUntil(nowTicks());
    renderer_.retime(nowTicks() - kLeadTicks);
    sounding_ = true;
  }
  renderer_.render(samples);
  const float wanted = muted_ ? 0.0f : volumeGain(volume_);
  rampGain(samples, gain_, wanted);
  gain_ = wanted;
  blockEndTick_ = renderer_.nextSampleTick();
  blockEndNs_ = nowNs_();
}

}  // namespace vx
