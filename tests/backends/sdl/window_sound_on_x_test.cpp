// The game's sound in the real window, on a virtual X display with SDL's disk
// audio driver, which writes what the device would play into a file as it is
// played: the engine tone's pitch, how soon a throttle key is heard, the
// silence of a pause.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <utility>

#include "tests/backends/sdl/game_on_x.h"
#include "tests/backends/sdl/x_session.h"
#include "tests/support/sound_measure.h"

namespace vx::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kRate = 48000;

// The samples in the file from sample `from` on.
std::vector<std::int16_t> samplesOf(const fs::path& raw, std::int64_t from = 0) {
  std::ifstream in(raw, std::ios::binary);
  in.seekg(from * 2);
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

// Watches a file grow on a thread of its own, from its making to `end`: the
// file's writes are told by the kernel (inotify), each taken the moment it
// comes, so that the watch needs no pace of its own.
class GrowthWatch {
 public:
  explicit GrowthWatch(fs::path file)
      : file_(std::move(file)), changes_(::inotify_init1(IN_CLOEXEC)), stop_(::eventfd(0, EFD_CLOEXEC)) {
    // Watched before the thread starts: no write after the making is missed.
    ::inotify_add_watch(changes_, file_.c_str(), IN_MODIFY);
    growth_.push_back({Clock::now(), sizeOf(file_) / 2});
    thread_ = std::thread([this] { watch(); });
  }
  ~GrowthWatch() {
    end();
    ::close(changes_);
    ::close(stop_);
  }

  // What it saw; once ended.
  const std::vector<Growth>& end() {
    if (thread_.joinable()) {
      const std::uint64_t one = 1;
      if (::write(stop_, &one, sizeof one) != sizeof one) ADD_FAILURE() << "the sound watch cannot be stopped";
      thread_.join();
    }
    return growth_;
  }

 private:
  void watch() {
    std::int64_t last = growth_.back().samples * 2;
    for (;;) {
      pollfd waiting[] = {{changes_, POLLIN, 0}, {stop_, POLLIN, 0}};
      if (::poll(waiting, 2, -1) < 0 && errno != EINTR) return;
      if (waiting[1].revents != 0) return;
      char events[4096];
      if (::read(changes_, events, sizeof events) <= 0) continue;
      const std::int64_t size = sizeOf(file_);
      if (size != last) growth_.push_back({Clock::now(), size / 2});
      last = size;
    }
  }

  fs::path file_;
  int changes_ = -1;
  int stop_ = -1;
  std::vector<Growth> growth_;
  std::thread thread_;
};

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

class WindowSoundOnX : public XSessionTest {
 protected:
  void SetUp() override {
    XSessionTest::SetUp();
    if (notReady()) return;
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
                  {"DISPLAY=" + session_.display(), "SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + sound().string(),
                   "XDG_CONFIG_HOME=" + dir_.string()},
                  dir_, dir_ / "game.log");
    const auto window = session_.findWindow(game_.pid(), GameOnX::kPatience);
    ASSERT_TRUE(window) << "no window";
    window_ = *window;
    GameOnX play(session_, window_, dir_);
    ASSERT_TRUE(play.answer("Return"));
    ASSERT_TRUE(play.answer("5 Return"));
    ASSERT_TRUE(play.answer("y Return"));
    ASSERT_TRUE(play.reachTheDeck());
    // The deck's rumble, and a second of it.
    const auto deckFrom = samplesPlayed();
    std::int64_t rumbleFrom = 0;
    ASSERT_TRUE(within(GameOnX::kPatience, {dir_}, [&] {
      const auto samples = samplesOf(sound(), deckFrom);
      const auto loud = std::find_if(samples.begin(), samples.end(), [](std::int16_t s) { return std::abs(s) > 1000; });
      rumbleFrom = deckFrom + (loud - samples.begin());
      return loud != samples.end();
    })) << "no rumble on the deck";
    ASSERT_TRUE(soundReaches(rumbleFrom + kRate));
  }

  // Waits until the device has played `samples` samples.
  bool soundReaches(std::int64_t samples) const {
    return within(GameOnX::kPatience, {dir_}, [&] { return sizeOf(sound()) / 2 >= samples; });
  }
  std::int64_t samplesPlayed() const { return sizeOf(sound()) / 2; }

  void titleBecomes(const std::string& title) {
    EXPECT_TRUE(within(GameOnX::kPatience, {dir_}, [&] { return session_.windowName(window_) == title; }))
        << session_.windowName(window_);
  }

  fs::path sound() const { return dir_ / "sound.raw"; }

  fs::path dir_;
  Child game_;
  unsigned long window_ = 0;
};

TEST_F(WindowSoundOnX, TheEngineToneFollowsTheThrottleKeyWithinFortyMillisecondsAndFadesAtTheEnd) {
  startOnTheDeck();
  if (HasFatalFailure()) return;
  const auto rumbleEnds = samplesPlayed();
  GrowthWatch watch(sound());
  // The key goes out once the file has grown under the watch: the sample
  // playing at the press lies between two growths.
  const auto grownFrom = samplesPlayed();
  ASSERT_TRUE(soundReaches(grownFrom + 1));
  const auto pressed = Clock::now();
  press("9");
  const auto typed = Clock::now();  // the key went out between `pressed` and this
  const auto pressedAt = samplesPlayed();
  // Half a second of sound after the key for the watch; the next step once
  // the first tone has sounded a second (it is measured in its first).
  const bool played = soundReaches(pressedAt + kRate / 2);
  const std::vector<Growth> growth = watch.end();
  ASSERT_TRUE(played);
  ASSERT_TRUE(soundReaches(pressedAt + kRate));
  press("9");  // 1980
  const auto secondFrom = samplesPlayed();
  ASSERT_TRUE(soundReaches(secondFrom + kRate));
  press("ctrl+c");
  ASSERT_EQ(game_.waitForExit(GameOnX::kPatience), 0);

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
      test::measuredFrequency(all.subspan(static_cast<std::size_t>(secondFrom + kRate / 5), kRate / 2), kRate);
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
  if (HasFatalFailure()) return;
  press("Pause");
  titleBecomes("VORANEX - paused (Pause or F10 goes on)");
  // The fade, and what the device held before it.
  ASSERT_TRUE(soundReaches(samplesPlayed() + kRate * 3 / 10));
  const auto pausedFrom = samplesPlayed();
  ASSERT_TRUE(soundReaches(pausedFrom + kRate)) << "the device stopped playing";
  const auto paused = samplesOf(sound());
  EXPECT_EQ(test::peak(std::span<const std::int16_t>(paused).subspan(static_cast<std::size_t>(pausedFrom))), 0)
      << "sound in the pause";
  press("Pause");
  titleBecomes("VORANEX");
  const auto goneOn = samplesPlayed();
  ASSERT_TRUE(soundReaches(goneOn + kRate));
  press("ctrl+c");
  ASSERT_EQ(game_.waitForExit(GameOnX::kPatience), 0);
  const auto samples = samplesOf(sound());
  ASSERT_GT(static_cast<std::int64_t>(samples.size()), goneOn + kRate);
  EXPECT_GT(test::peak(std::span<const std::int16_t>(samples).subspan(static_cast<std::size_t>(goneOn + kRate / 4),
                                                                      kRate / 2)),
            1000)
      << "no sound after the pause";
}

}  // namespace
}  // namespace vx::test
