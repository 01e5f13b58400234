// The cost of rendering the speaker: seconds of sound made per second of
// processor time ("audio_s" as a rate), in blocks of 5 ms as the window's
// sound device asks for them.
#include <benchmark/benchmark.h>

#include <vector>

#include "machine/speaker_renderer.h"

namespace {

constexpr std::size_t kBlock = 240;
constexpr double kBlockSeconds = static_cast<double>(kBlock) / vx::SpeakerRenderer::kSampleRate;

void renderTone(benchmark::State& state, std::uint16_t divisor, bool speakerFilter = false) {
  vx::SpeakerRenderer renderer;
  renderer.setSpeakerFilter(speakerFilter);
  renderer.write({0, vx::SpeakerWrite::Divisor, divisor});
  renderer.write({0, vx::SpeakerWrite::Port61, vx::kSpeakerOnBits});
  std::vector<std::int16_t> block(kBlock);
  for (auto _ : state) {
    renderer.render(block);
    benchmark::DoNotOptimize(block.data());
  }
  state.counters["audio_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kBlockSeconds, benchmark::Counter::kIsRate);
}

// The highest tone the game makes: 8200 edges a second.
void BM_RenderSpeaker4100Hz(benchmark::State& state) { renderTone(state, 291); }
BENCHMARK(BM_RenderSpeaker4100Hz);

// The same, heard through the speaker in its case, as the window plays it.
void BM_RenderSpeaker4100HzFiltered(benchmark::State& state) { renderTone(state, 291, true); }
BENCHMARK(BM_RenderSpeaker4100HzFiltered);

// The engine tone at idle.
void BM_RenderSpeakerEngineTone(benchmark::State& state) { renderTone(state, 2000); }
BENCHMARK(BM_RenderSpeakerEngineTone);

// The gun's rattle again and again, writes coming with every block.
void BM_RenderSpeakerNoiseBursts(benchmark::State& state) {
  vx::SpeakerRenderer renderer;
  std::vector<std::int16_t> block(kBlock);
  std::int64_t tick = 0;
  std::int64_t blocks = 0;
  for (auto _ : state) {
    if (blocks++ % 10 == 0) {  // a click every 50 ms
      renderer.write({tick, vx::SpeakerWrite::Divisor, 291});
      renderer.write({tick, vx::SpeakerWrite::Port61, vx::kSpeakerOnBits});
      renderer.write({tick + 119, vx::SpeakerWrite::Divisor, 2251});
      renderer.write({tick + 119, vx::SpeakerWrite::Port61, 0});
    }
    tick += static_cast<std::int64_t>(kBlockSeconds * vx::kTimerHz);
    renderer.render(block);
    benchmark::DoNotOptimize(block.data());
  }
  state.counters["audio_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kBlockSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderSpeakerNoiseBursts);

}  // namespace
