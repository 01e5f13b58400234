// The game's sound routines as the scripted backend hears them: the writes to
// the speaker ports in its log, and the sound in its WAV file.
#include "sound/speaker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "backends/headless/headless_backend.h"
#include "platform/platform.h"
#include "tests/support/sound_measure.h"
#include "tests/support/wav_samples.h"

namespace vx {
namespace {

namespace fs = std::filesystem;
using test::measuredFrequency;
using test::peak;
using test::rms;
using test::stretch;

// Drives the sound routines directly on a platform with a virtual clock and checks which port
// writes they make, when, and how the result sounds. The fixture's run() plays a small piece of
// game code, lets the clock run on to the wanted length, closes the outputs and fills `writes` and
// `samples`, which the tests then inspect. It appends to `writes`, so a test calls it once and
// looks at the results afterwards. The noise generator is tested on its own, and its values
// reappear in the burst tests.
struct PortWrite {
  // Counted in units of 1/kTimerHz second, much finer than the millisecond in `time`.
  std::int64_t tick = 0;
  std::string what;  // "divisor" or "port61"
  // The divisor loaded, or the byte sent to the port: in these tests 3 switches the speaker on and
  // 0 off.
  int value = 0;
  std::string time;  // of day, hh:mm:ss.mmm
};

class SpeakerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep tests that run at the same time out of each other's
    // folder.
    out = fs::temp_directory_path() / ("voranex-sound-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(out);
    fs::create_directories(out);
  }
  void TearDown() override { fs::remove_all(out); }

  // Runs `game` on the scripted backend for `seconds` of virtual time in all
  // and reads back the port log and the sound.
  void run(const std::function<void(Platform&)>& game, double seconds) {
    HeadlessOptions options;
    options.script = std::get<std::vector<ScriptCommand>>(parseScript("wait 1000000\n"));
    options.outDirectory = out;
    options.wavFile = out / "sound.wav";
    options.speakerFilter = false;  // the flat sound: the timer's edges as they are
    HeadlessBackend backend(std::move(options));
    Platform platform(backend, FileLocator(out, std::nullopt));
    backend.programStarting();
    game(platform);
    const auto startMs = 12LL * 3600 * 1000;
    while (backend.timeOfDayMs() - startMs < static_cast<std::int64_t>(seconds * 1000)) platform.waitTurn();
    ASSERT_EQ(backend.finishOutputs(), std::nullopt);
    std::ifstream log(out / "speaker_ports.txt");
    for (std::string line; std::getline(log, line);) {
      std::istringstream words(line);
      PortWrite w;
      words >> w.time >> w.tick >> w.what >> w.value;
      writes.push_back(w);
    }
    std::string problem;
    const auto wav = readWav(out / "sound.wav", problem);
    ASSERT_TRUE(wav) << problem;
    ASSERT_EQ(wav->sampleRate, 48000);
    samples = wav->samples;
  }

  std::vector<int> divisorsWritten() const {
    std::vector<int> divisors;
    for (const auto& w : writes)
      if (w.what == "divisor") divisors.push_back(w.value);
    return divisors;
  }

  fs::path out;
  std::vector<PortWrite> writes;
  std::vector<std::int16_t> samples;
};

TEST(NoiseGenerator, TheFirstValuesFromStateZeroAndTheDivisorsTheyLoad) {
  // Each call moves the state on, so the values depend on starting at zero and on being drawn in
  // this order.
  std::uint16_t state = 0;
  const std::vector<std::uint16_t> values{0x1249, 0x3492, 0x58DB, 0x7D64, 0x81F5};
  const std::vector<std::uint16_t> divisors{2251, 1142, 751, 558, 541};
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::uint16_t v = nextNoiseValue(state);
    EXPECT_EQ(v, values[i]) << i;
    EXPECT_EQ(noiseDivisor(v), divisors[i]) << i;
  }
  // The top of the range: no frequency of zero or below.
  EXPECT_EQ(noiseDivisor(0xFFFF), 291);
  // The bottom of the range is 1193182 / 4660, about 256 Hz; the 291 at the top is about 4100 Hz.
  // A larger noise value thus means a higher tone.
  EXPECT_EQ(noiseDivisor(0), 4660);
}

TEST_F(SpeakerTest, ATonesDivisorThenTheSpeakerOnAndTheToneRunsOn) {
  run([](Platform& pf) { speakerTone(pf, 2000); }, 3.0);
  ASSERT_EQ(writes.size(), 2u);
  // The divisor goes first, so the speaker does not open on whatever tone the timer was set to
  // before.
  EXPECT_EQ(writes[0].what, "divisor");
  EXPECT_EQ(writes[0].value, 2000);
  EXPECT_EQ(writes[1].what, "port61");
  EXPECT_EQ(writes[1].value, 3);
  // The call returns at once, yet the recording fills all three seconds: the tone runs on without
  // further writes.
  ASSERT_EQ(samples.size(), 3u * 48000);
  const auto hz = measuredFrequency(stretch(samples, 48000, 0.2, 3.0), 48000);
  ASSERT_TRUE(hz);
  EXPECT_NEAR(*hz, 597.0, 597.0 * 0.01);
  EXPECT_GT(rms(stretch(samples, 48000, 2.5, 3.0)), 2000.0) << "the tone still sounds";
}

TEST_F(SpeakerTest, ACallAndTheWritesItMakesShowTheSameMillisecond) {
  // Pauses that leave the clock on milliseconds whose tick is not a whole
  // one, and one (500) whose tick is.
  const int pausesMs[] = {1, 6, 6, 486, 1, 499, 2};
  run(
      [&](Platform& pf) {
        // Each round makes a tone call and, one millisecond later, an off call, so no two calls
        // share a time. The seven rounds end at 1008 ms, inside the 1.5 seconds of the run.
        for (const int ms : pausesMs) {
          pf.frame(ms);
          speakerTone(pf, 1000 + ms);
          pf.frame(1);
          speakerOff(pf);
        }
      },
      1.5);
  std::vector<std::string> callTimes;
  std::ifstream calls(out / "speaker.txt");
  // The time is the first word of a line in the call log.
  for (std::string line; std::getline(calls, line);) callTimes.push_back(line.substr(0, line.find(' ')));
  // Each tone call writes a divisor and the speaker on; each off call one write.
  ASSERT_EQ(callTimes.size(), 2 * std::size(pausesMs));
  ASSERT_EQ(writes.size(), 3 * std::size(pausesMs));
  // k walks the calls and w the writes: even calls are tones and own two writes, odd ones switch
  // off and own one.
  for (std::size_t k = 0, w = 0; k < callTimes.size(); ++k) {
    const std::size_t made = k % 2 == 0 ? 2 : 1;
    for (std::size_t i = 0; i < made; ++i, ++w) EXPECT_EQ(writes[w].time, callTimes[k]) << "call " << k;
  }
  // Every time is its tick's to the nearest millisecond.
  for (const auto& w : writes) {
    // From position 6 on, the time is seconds and milliseconds. The tick is likewise reduced to
    // its place within the minute, so the two can be compared.
    const double ms = std::stod(w.time.substr(6)) * 1000.0;  // the run starts at 12:00:00.000
    const double tickMs = static_cast<double>(w.tick) * 1000.0 / static_cast<double>(kTimerHz);
    EXPECT_LE(std::abs(ms - std::fmod(tickMs, 60000.0)), 0.5) << w.time << " " << w.tick;
  }
}

TEST_F(SpeakerTest, ANoiseBurstOfOneStepIsTenClicksFiftyMillisecondsApart) {
  run([](Platform& pf) { noiseBurst(pf, 1); }, 1.0);
  // Each click: the 4100 Hz start, on, one noise tone, off.
  ASSERT_EQ(writes.size(), 40u);
  for (std::size_t click = 0; click < 10; ++click) {
    // Four writes make a click, so w[0] to w[3] belong to this one and w[-4] is the first write of
    // the click before, which exists only from the second click on.
    const auto* w = &writes[4 * click];
    EXPECT_EQ(w[0].what + " " + std::to_string(w[0].value), "divisor 291");
    EXPECT_EQ(w[1].what + " " + std::to_string(w[1].value), "port61 3");
    // The first noise value drawn from state zero, 0x1249, as divisor.
    EXPECT_EQ(w[2].what + " " + std::to_string(w[2].value), "divisor 2251");
    EXPECT_EQ(w[3].what + " " + std::to_string(w[3].value), "port61 0");
    // The click sounds for about a tenth of a millisecond; the rest of its 50 ms is silence.
    EXPECT_NEAR(static_cast<double>(w[3].tick - w[1].tick) / kTimerHz, 0.0001, 0.00005) << click;
    if (click > 0) {
      EXPECT_NEAR(static_cast<double>(w[0].tick - w[-4].tick) / kTimerHz, 0.050, 0.002) << click;
    }
  }
  // Ten clicks have nine gaps between them: 9 * 50 ms = 0.45 s.
  EXPECT_NEAR(static_cast<double>(writes.back().tick - writes.front().tick) / kTimerHz, 0.45, 0.01);

  // Heard: ten clicks, one every 50 ms, silence between them and after.
  std::vector<double> onsets;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (std::abs(samples[i]) < 500) continue;
    const double t = static_cast<double>(i) / 48000;
    // A loud sample within 20 ms of the last onset belongs to the same click; the next click comes
    // only after 50 ms.
    if (onsets.empty() || t - onsets.back() > 0.02) onsets.push_back(t);
  }
  ASSERT_EQ(onsets.size(), 10u) << peak(samples) << " " << samples.size();
  for (std::size_t k = 1; k < onsets.size(); ++k) EXPECT_NEAR(onsets[k] - onsets[k - 1], 0.050, 0.001) << k;
  EXPECT_LT(peak(stretch(samples, 48000, onsets.back() + 0.3, 1.0)), 2) << "the speaker is off after the burst";
}

TEST_F(SpeakerTest, ANoiseBurstBlocksTheGameForItsLengthThroughFrames) {
  std::int64_t before = 0, after = 0;
  run(
      [&](Platform& pf) {
        before = pf.speaker().nowTicks();
        noiseBurst(pf, 1);
        after = pf.speaker().nowTicks();
        speakerTone(pf, 2000);
      },
      1.0);
  // Ten clicks of 0.1 ms, each with a pause of 50 ms, come to 0.501 s. The clock has moved by that
  // much when the call returns.
  EXPECT_NEAR(static_cast<double>(after - before) / kTimerHz, 0.501, 0.002);
  // The tone after the burst comes after the burst's last write.
  EXPECT_GE(writes[writes.size() - 2].tick, writes[writes.size() - 3].tick);
  EXPECT_EQ(writes.back().what + " " + std::to_string(writes.back().value), "port61 3");
}

TEST_F(SpeakerTest, EveryClickStartsTheNoiseAfreshWithItsSteps) {
  run([](Platform& pf) { noiseBurst(pf, 5); }, 1.0);
  const auto divisors = divisorsWritten();
  // Ten clicks of six divisors, the start tone and five noise steps. The slices below rely on this
  // count.
  ASSERT_EQ(divisors.size(), 60u);
  for (std::size_t click = 0; click < 10; ++click)
    EXPECT_EQ(std::vector<int>(divisors.begin() + 6 * static_cast<long>(click),
                               divisors.begin() + 6 * static_cast<long>(click + 1)),
              (std::vector<int>{291, 2251, 1142, 751, 558, 541}))
        << click;
}

TEST_F(SpeakerTest, TheLowestToneIsARumbleNotSilence) {
  run([](Platform& pf) { speakerTone(pf, 0); }, 3.0);
  // The port receives a plain 0, which the timer counts as 65536: 1193182 / 65536 is about 18.2
  // Hz.
  EXPECT_EQ(divisorsWritten(), std::vector<int>{0});
  const auto hz = measuredFrequency(stretch(samples, 48000, 0.2, 3.0), 48000);
  ASSERT_TRUE(hz);
  EXPECT_NEAR(*hz, 18.2, 0.2);
}

TEST_F(SpeakerTest, SpeakerOffSilencesATone) {
  run(
      [](Platform& pf) {
        speakerTone(pf, 500);
        // Fifty turns of 10 ms hold the tone for half a second, the span measured below.
        for (int i = 0; i < 50; ++i) pf.waitTurn();
        speakerOff(pf);
      },
      1.5);
  const auto hz = measuredFrequency(stretch(samples, 48000, 0.1, 0.5), 48000);
  ASSERT_TRUE(hz);
  EXPECT_NEAR(*hz, 2386.0, 2386.0 * 0.01);
  // Checked from half a second after the switch-off, and here the samples must be exactly zero.
  EXPECT_EQ(peak(stretch(samples, 48000, 1.0, 1.5)), 0);
}

}  // namespace
}  // namespace vx
