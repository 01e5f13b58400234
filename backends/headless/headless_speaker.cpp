/*
 * Turns the game's sound calls and port writes into two logs and, when asked, into the samples of
 * a WAV file. Time comes from the owner's clock, held by reference. write() feeds the renderer,
 * clockMoved() renders as far as the sound is settled, and finish() renders the rest and closes
 * everything. Problems go through failed(), which tells each one and keeps the first for finish()
 * to return.
 */
#include "backends/headless/headless_speaker.h"

#include <algorithm>
#include <cstdio>

#include "machine/speaker_port.h"
#include "platform/time_of_day.h"

namespace vx {

namespace {
constexpr std::int64_t kSamplesPerMs = SpeakerRenderer::kSampleRate / 1000;
constexpr std::size_t kBlock = 4096;
}  // namespace

std::string timeOfDayText(std::int64_t ms) {
  // For example, 43205250 ms is 12:00:05.250.
  ms = withinDay(ms);
  char text[20];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03d", static_cast<int>(ms / 3600000),
                static_cast<int>(ms / 60000 % 60), static_cast<int>(ms / 1000 % 60), static_cast<int>(ms % 1000));
  return text;
}

HeadlessSpeaker::HeadlessSpeaker(const std::int64_t& clockMs, std::int64_t startMs,
                                 const std::filesystem::path& outDirectory,
                                 std::optional<std::filesystem::path> wavFile,
                                 std::function<void(const std::string&)> tell, bool speakerFilter)
    : clockMs_(clockMs), startMs_(startMs), tell_(std::move(tell)),
      calls_(outDirectory / "speaker.txt", OutputStart::Emptied),
      ports_(outDirectory / "speaker_ports.txt", OutputStart::Emptied), block_(kBlock) {
  // The renderer is made before the file is opened, so wherever wav_ is open, renderer_ can be
  // used without a check.
  if (wavFile) {
    renderer_.emplace();
    renderer_->setSpeakerFilter(speakerFilter);
    std::string problem;
    if (!wav_.open(*wavFile, SpeakerRenderer::kSampleRate, problem)) failed(problem);
  }
}

// Multiplied before it is divided, so that parts of a second count: 1500 ms is one and a half
// times kTimerHz.
std::int64_t HeadlessSpeaker::nowTicks() const { return (clockMs_ - startMs_) * kTimerHz / 1000; }

void HeadlessSpeaker::failed(const std::string& problem) {
  if (!firstProblem_) firstProblem_ = problem;
  if (tell_) tell_(problem);
}

void HeadlessSpeaker::append(OutputFile& log, const std::string& line) {
  // Read before the write: only the write that brings the problem about is told, not each line
  // after it.
  const bool toldBefore = log.problem().has_value();
  if (!log.write(line) && !toldBefore) failed("the sound log " + *log.problem());
}

void HeadlessSpeaker::called(SoundCall call, int argument) {
  std::string line = timeOfDayText(clockMs_) + " " + std::string(soundCallName(call));
  if (call != SoundCall::SpeakerOff) line += " " + std::to_string(argument);
  append(calls_, line + "\n");
}

void HeadlessSpeaker::write(const SpeakerEvent& event) {
  // The tick's time to the nearest millisecond (ticks are never before the
  // start): a write made at a millisecond of the clock shows that millisecond,
  // as the call that made it does in speaker.txt.
  const std::int64_t ms = startMs_ + (event.tick * 1000 + kTimerHz / 2) / kTimerHz;
  const char* what = event.write == SpeakerWrite::Divisor ? " divisor " : " port61 ";
  append(ports_, timeOfDayText(ms) + " " + std::to_string(event.tick) + what + std::to_string(event.value) + "\n");
  if (wav_.isOpen()) renderer_->write(event);
}

void HeadlessSpeaker::renderUntil(std::int64_t samples) {
  while (renderer_->samplesRendered() < samples) {
    // At most a block at a time: 10000 samples go out as 4096, 4096 and 1808.
    const auto count = static_cast<std::size_t>(
        std::min<std::int64_t>(samples - renderer_->samplesRendered(), static_cast<std::int64_t>(block_.size())));
    const std::span<std::int16_t> out(block_.data(), count);
    renderer_->render(out);
    // After a failed write the rendering goes on, and wavTold_ keeps later blocks and finish()
    // from telling it again.
    if (!wav_.append(out) && !wavTold_) {
      wavTold_ = true;
      failed(*wav_.problem());
    }
  }
}

void HeadlessSpeaker::clockMoved() {
  if (!wav_.isOpen()) return;
  // Bounded twice: by what the renderer calls final at this tick, since a later write may still
  // change what follows, and by the time the clock has covered, 480 samples for 10 ms.
  renderUntil(std::min(renderer_->samplesFinalAt(nowTicks()), (clockMs_ - startMs_) * kSamplesPerMs));
}

std::optional<std::string> HeadlessSpeaker::finish() {
  if (wav_.isOpen()) {
    // No writes follow the end of the run, so the sound is taken up to the clock without asking
    // what is final.
    renderUntil((clockMs_ - startMs_) * kSamplesPerMs);
    std::string problem;
    if (!wav_.close(problem) && !wavTold_) failed(problem);
  }
  for (OutputFile* log : {&calls_, &ports_}) {
    const bool toldBefore = log->problem().has_value();
    if (!log->close() && !toldBefore) failed("the sound log " + *log->problem());
  }
  return firstProblem_;
}

}  // namespace vx
