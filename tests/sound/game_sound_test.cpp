// The game's sound as a player hears it in a scripted run: the WAV file of
// the run, and the calls in speaker.txt.
#include <gtest/gtest.h>

#include <sstream>

#include "tests/support/scripted_run.h"
#include "tests/support/sound_measure.h"
#include "tests/support/wav_samples.h"

namespace vx::test {
namespace {

constexpr int kRate = 48000;
// Subtracted from clock times of day, so that 12:00:02.500 becomes 2.5 seconds into the recording.
constexpr double kStartS = 12 * 3600.0;  // the runs start at 12:00:00

// An unreadable WAV file fails the test but does not stop it: the caller goes on with an empty
// vector.
std::vector<std::int16_t> soundOf(const ScriptedRun& run) {
  std::string problem;
  const auto wav = readWav(run.directory() / "sound.wav", problem);
  EXPECT_TRUE(wav) << problem;
  return wav ? wav->samples : std::vector<std::int16_t>{};
}

// One line of speaker.txt; the text is the call's name, with a space and the number after it when
// the line has one.
struct Call {
  double atS = 0;  // seconds into the run
  std::string what;
};

std::vector<Call> callsOf(const ScriptedRun& run) {
  std::vector<Call> calls;
  for (const auto& line : run.lines("speaker.txt")) {
    int h = 0, m = 0, s = 0, ms = 0;
    char name[32] = {};
    int argument = 0;
    // Five fields read means a call without an argument, six a call with one. The width of 31
    // leaves room in the name for the closing zero.
    const int read = std::sscanf(line.c_str(), "%d:%d:%d.%d %31s %d", &h, &m, &s, &ms, name, &argument);
    EXPECT_GE(read, 5) << line;
    calls.push_back({h * 3600.0 + m * 60.0 + s + ms / 1000.0 - kStartS,
                     std::string(name) + (read == 6 ? " " + std::to_string(argument) : "")});
  }
  return calls;
}

// Answers for a run without a pilot record: the name is asked only then, so a script that brings
// its own PLAYER.DAT must leave that line out.
std::string firstFlight(const std::string& sound) { return "line\nline Maverick\nline 5\nline " + sound + "\n"; }

// Some seconds on the deck, then five openings of the throttle half a second apart.
std::string throttleOnTheDeck() {
  return "wait 500\n" + std::string("key 9\nwait 50\n") + "key 9\nwait 50\n" +
         "key 9\nwait 50\nkey 9\nwait 50\nkey 9\nwait 50\n";
}

TEST(GameSound, TheEngineToneRisesStepByStepAsTheThrottleOpensOnTheDeck) {
  ScriptedRun run;
  run.recordSound();
  ASSERT_EQ(run.run(firstFlight("y") + throttleOnTheDeck()), 0);
  const auto calls = callsOf(run);
  // The rumble and one call for each of the five openings.
  ASSERT_EQ(calls.size(), 6u);
  EXPECT_EQ(calls[0].what, "speakerTone 0");  // the deck's rumble
  ASSERT_GT(calls[1].atS - calls[0].atS, 1.0);
  const auto samples = soundOf(run);
  double last = 0;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    // The timer takes a divisor of 0 as 65536, about 18.2 Hz. The openings give 1990 down to 1950,
    // about 599.6 to 611.9 Hz.
    const int divisor = i == 0 ? 65536 : 2000 - 10 * static_cast<int>(i);
    EXPECT_EQ(calls[i].what, "speakerTone " + std::to_string(i == 0 ? 0 : divisor));
    // A tone lasts until the next call, the last one until the recording ends.
    const double until = i + 1 < calls.size() ? calls[i + 1].atS : static_cast<double>(samples.size()) / kRate;
    // The first tenth of a second is skipped to keep the change of tone out of the measurement.
    const auto hz = measuredFrequency(stretch(samples, kRate, calls[i].atS + 0.1, until), kRate);
    ASSERT_TRUE(hz) << i;
    // Neighbouring steps lie about 0.5 percent apart, so a tolerance of 0.3 percent still tells
    // one from the next.
    EXPECT_NEAR(*hz, 1193182.0 / divisor, 1193182.0 / divisor * 0.003) << i;
    EXPECT_GT(*hz, last) << i;
    last = *hz;
  }
}

TEST(GameSound, TheSameScriptGivesTheSameSoundByteForByte) {
  ScriptedRun first, second;
  first.recordSound();
  second.recordSound();
  ASSERT_EQ(first.run(firstFlight("y") + throttleOnTheDeck()), 0);
  ASSERT_EQ(second.run(firstFlight("y") + throttleOnTheDeck()), 0);
  // More than a 44-byte header and one second of 16-bit samples, so that two empty recordings
  // cannot pass as equal.
  EXPECT_GT(first.file("sound.wav").size(), 44u + 2u * kRate);
  EXPECT_TRUE(first.file("sound.wav") == second.file("sound.wav"));
  EXPECT_EQ(first.file("speaker_ports.txt"), second.file("speaker_ports.txt"));
}

TEST(GameSound, WithoutSoundTheRunIsSilent) {
  ScriptedRun run;
  run.recordSound();
  ASSERT_EQ(run.run(firstFlight("n") + throttleOnTheDeck()), 0);
  const auto samples = soundOf(run);
  // The length is checked first, since silence in an empty recording would prove nothing.
  EXPECT_GT(samples.size(), static_cast<std::size_t>(3 * kRate));
  EXPECT_EQ(peak(samples), 0);
  EXPECT_EQ(run.lines("speaker.txt").size(), 1u);  // the speaker switched off at the question
}

TEST(GameSound, TheSoundCoversTheRunAlsoWhenTheScriptFails) {
  ScriptedRun run;
  run.recordSound();
  // A pass end awaited while the game asks for a name: status 3.
  ASSERT_EQ(run.run("line\ndump asked\npass 1\n"), 3);
  const auto samples = soundOf(run);
  std::istringstream clock(run.dump("asked")["clock"].get<std::string>());
  int h = 0, m = 0, s = 0, ms = 0;
  char colon = 0, dot = 0;
  clock >> h >> colon >> m >> colon >> s >> dot >> ms;
  const double dumpedAtS = h * 3600.0 + m * 60.0 + s + ms / 1000.0 - kStartS;
  // The recording must reach the dump, and end less than a tenth of a second after it.
  EXPECT_GE(static_cast<double>(samples.size()) / kRate, dumpedAtS);
  EXPECT_LT(static_cast<double>(samples.size()) / kRate, dumpedAtS + 0.1);
  // At 48000 samples a second, one millisecond is 48 samples.
  EXPECT_EQ(samples.size() % 48, 0u) << "whole milliseconds of the virtual clock";
}

TEST(GameSound, AnswerNoToSoundAndTheLastFlightsRumbleStops) {
  ScriptedRun run;
  run.recordSound();
  run.writeFile("PLAYER.DAT", " 1 \r\nMaverick\r\nAIRMAN\r\n0\r\n");
  const std::string flown = "line\nline 5\nline y\nkey 9 41\nkey L\npass 3\nkey Q\n";
  ASSERT_EQ(run.run(flown + "line y\n" + "line\nline 5\nline n\nwait 200\n"), 0);
  const auto calls = callsOf(run);
  // Keeps the index of the last call but one from wrapping below zero.
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(calls[calls.size() - 2].what, "speakerTone 0");  // the debriefing
  EXPECT_EQ(calls.back().what, "speakerOff");                // the sound question
  const auto samples = soundOf(run);
  // Measures the samples themselves, since the list of calls alone does not show that the rumble
  // was audible.
  EXPECT_GT(rms(stretch(samples, kRate, calls[calls.size() - 2].atS + 0.1, calls.back().atS)), 500.0)
      << "the rumble sounds through the next start";
  EXPECT_EQ(peak(stretch(samples, kRate, calls.back().atS + 0.5, 1e9)), 0);
}

}  // namespace
}  // namespace vx::test
