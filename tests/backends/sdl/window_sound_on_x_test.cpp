// The game's sound in the real window, on a virtual X display with SDL's disk
// audio driver, which writes what the device would play into a file as it is
// played: the engine tone's pitch, how soon a throttle key is heard, the
// silence of a pause.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <thread>

#include "tests/backends/sdl/x_session.h"
#include "tests/support/sound_measure.h"

namespace vx::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kRate = 48000;

std::vector<std::int16_t> samplesOf(const fs::path& raw) {
  std::ifstream in(raw, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  std::vector<std::int16_t> samples(bytes.size() / 2);
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                           (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
  return samples;
}

std::int64_t sizeOf(const fs::path& file) {
  struct stat info {};
  return ::stat(file.c_str(), &info) == 0 ? static_cast<std::int64_t>(info.st_size) : 0;
}

// When the sound file grew, and to how many samples: the driver's writes
// reach the file in whole buffers, each the moment it fills.
struct Growth {
  Clock::time_point at;
  std::int64_t samples = 0;
};

std::vector<Growth> watchGrowth(const fs::path& file, std::chrono::milliseconds during) {
  std::vector<Growth> growth;
  const auto until = Clock::now() + during;
  std::int64_t last = -1;
  while (Clock::now() < until) {
    const std::int64_t size = sizeOf(file);
    if (size != last) growth.push_back({Clock::now(), size / 2});
    last = size;
    std::this_thread::sleep_for(200us);
  }
  return growth;
}

// The samples written by `at`, from the growth around it.
double samplesAt(const std::vector<Growth>& growth, Clock::time_point at) {
  for (std::size_t i = 1; i < growth.size(); ++i) {
    if (growth[i].at < at) continue;
    const double span = std::chrono::duration<double>(growth[i].at - growth[i - 1].at).count();
    const double part = std::chrono::duration<double>(at - growth[i - 1].at).count() / span;
    return static_cast<double>(growth[i - 1].samples) +
           part * static_cast<double>(growth[i].samples - growth[i - 1].samples);
  }
  return -1;
}

// When sample `n` was written, from the growth around it.
std::optional<Clock::time_point> writtenAt(const std::vector<Growth>& growth, std::int64_t n) {
  for (std::size_t i = 1; i < growth.size(); ++i) {
    if (growth[i].samples < n) continue;
    const double part =
        static_cast<double>(n - growth[i - 1].samples) / static_cast<double>(growth[i].samples - growth[i - 1].samples);
    return growth[i - 1].at + std::chrono::duration_cast<Clock::duration>((growth[i].at - growth[i - 1].at) * part);
  }
  return std::nullopt;
}

class WindowSoundOnX : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto missing = XSession::missingTools();
    if (!missing.empty()) GTEST_SKIP() << "not installed: " << missing;
    std::string problem;
    ASSERT_TRUE(session_.start(1024, 768, WINDOW_TEST_WM, problem)) << problem;
    session_.x("xset r off");
    dir_ = fs::temp_directory_path() / ("voranex-window-sound-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    std::ofstream(dir_ / "PLAYER.DAT", std::ios::binary) << " 1 \r\nMaverick\r\nAIRMAN\r\n0\r\n";
  }
  void TearDown() override {
    game_ = Child();
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  void press(const std::string& keys) { ASSERT_EQ(session_.x("xdotool key " + keys).status, 0) << keys; }

  // Starts the game and answers its questions, sound on, up to the deck.
  void startOnTheDeck() {
    game_ = Child({VORANEX_PROGRAM, "--dir", dir_.string()},
                  {"DISPLAY=" + session_.display(), "SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + sound().string()},
                  dir_, dir_ / "game.log");
    ASSERT_TRUE(session_.findWindow(game_.pid(), 10s)) << "no window";
    // The title stands two seconds, the notice up to five, and keys typed
    // before its end are thrown away; the answers after it wait their turn.
    std::this_thread::sleep_for(9s);
    press("Return 5 Return y Return");
    // The deck's rumble starts after the greeting.
    const auto until = Clock::now() + 10s;
    while (test::peak(samplesOf(sound())) == 0 && Clock::now() < until) std::this_thread::sleep_for(100ms);
    ASSERT_GT(test::peak(samplesOf(sound())), 1000) << "no rumble on the deck";
    std::this_thread::sleep_for(1s);
  }

  fs::path sound() const { return dir_ / "sound.raw"; }

  XSession session_;
  fs::path dir_;
  Child game_;
};

TEST_F(WindowSoundOnX, TheEngineToneFollowsTheThrottleKeyWithinFortyMillisecondsAndFadesAtTheEnd) {
  startOnTheDeck();
  const auto rumbleEnds = static_cast<std::int64_t>(samplesOf(sound()).size());
  std::vector<Growth> growth;
  std::thread watcher([&] { growth = watchGrowth(sound(), 800ms); });
  std::this_thread::sleep_for(300ms);
  const auto pressed = Clock::now();
  press("9");
  const auto typed = Clock::now();  // the key went out between `pressed` and this
  watcher.join();
  std::this_thread::sleep_for(1s);
  press("9");  // 1980
  std::this_thread::sleep_for(1s);
  press("ctrl+c");
  ASSERT_EQ(game_.waitForExit(10s), 0);

  const auto samples = samplesOf(sound());
  const std::span<const std::int16_t> all(samples);
  // The rumble's crossings are 2600 samples apart, the engine tone's 80: the
  // tone starts at the first short period.
  const auto crossings = test::risingCrossings(all.subspan(static_cast<std::size_t>(rumbleEnds - kRate / 2)));
  std::optional<std::int64_t> toneStarts;
  for (std::size_t i = 1; i < crossings.size() && !toneStarts; ++i)
    if (crossings[i] - crossings[i - 1] < 200)
      toneStarts = rumbleEnds - kRate / 2 + static_cast<std::int64_t>(crossings[i - 1]);
  ASSERT_TRUE(toneStarts) << "the throttle key was not heard";
  const auto heard = writtenAt(growth, *toneStarts);
  ASSERT_TRUE(heard) << "heard after the watch";
  const double latencyMs = std::chrono::duration<double, std::milli>(*heard - pressed).count();
  const double afterTypedMs = std::chrono::duration<double, std::milli>(*heard - typed).count();
  std::cout << "key press to sound: at most " << latencyMs << " ms, at least " << afterTypedMs << " ms (sample "
            << samplesAt(growth, pressed) << " was playing at the press)\n";
  EXPECT_GT(latencyMs, 0.0);
  EXPECT_LT(afterTypedMs, 40.0);

  // The pitch of the engine tone: 1193182 / 1990 Hz, then / 1980.
  const auto first =
      test::measuredFrequency(all.subspan(static_cast<std::size_t>(*toneStarts + kRate / 10), kRate / 2), kRate);
  ASSERT_TRUE(first);
  EXPECT_NEAR(*first, 1193182.0 / 1990, 1193182.0 / 1990 * 0.01);
  const auto second =
      test::measuredFrequency(all.subspan(static_cast<std::size_t>(*toneStarts + kRate * 3 / 2), kRate / 2), kRate);
  ASSERT_TRUE(second);
  EXPECT_NEAR(*second, 1193182.0 / 1980, 1193182.0 / 1980 * 0.01);
  EXPECT_GT(*second, *first);

  // Ending the program fades the tone out: the sound ends in silence, no click.
  ASSERT_GT(samples.size(), 480u);
  EXPECT_EQ(test::peak(all.last(240)), 0);
  EXPECT_GT(test::rms(all.subspan(samples.size() - 48000, 24000)), 1000.0) << "the tone sounded up to the end";
}

TEST_F(WindowSoundOnX, APauseIsSilentAndTheSoundComesBackAfterIt) {
  startOnTheDeck();
  press("Pause");
  std::this_thread::sleep_for(300ms);  // the fade, and what the device held before it
  const std::size_t pausedFrom = samplesOf(sound()).size();
  std::this_thread::sleep_for(1s);
  const auto paused = samplesOf(sound());
  ASSERT_GT(paused.size(), pausedFrom + kRate / 2) << "the device stopped playing";
  EXPECT_EQ(test::peak(std::span<const std::int16_t>(paused).subspan(pausedFrom)), 0) << "sound in the pause";
  press("Pause");
  std::this_thread::sleep_for(1s);
  press("ctrl+c");
  ASSERT_EQ(game_.waitForExit(10s), 0);
  const auto samples = samplesOf(sound());
  ASSERT_GT(samples.size(), paused.size() + kRate);
  EXPECT_GT(test::peak(std::span<const std::int16_t>(samples).subspan(paused.size() + kRate / 4, kRate / 2)), 1000)
      << "no sound after the pause";
}

}  // namespace
}  // namespace vx::test
