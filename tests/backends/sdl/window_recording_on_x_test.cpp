// A window run records itself, and Backspace while flying takes the flight
// back: on a virtual X display the game is flown by key presses, taken back,
// closed, and its recording then replays headless to every one of its checks.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <thread>

#include "tests/backends/sdl/x_session.h"
#include "tests/support/file_text.h"

namespace vx::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

TEST(WindowRecordingOnX, AFlightTakenBackInTheWindowIsRecordedAsFlownAndReplays) {
  const auto missing = XSession::missingTools();
  if (!missing.empty()) GTEST_SKIP() << "not installed: " << missing;
  XSession session;
  std::string problem;
  ASSERT_TRUE(session.start(1024, 768, WINDOW_TEST_WM, problem)) << problem;
  session.x("xset r off");
  const fs::path dir = fs::temp_directory_path() / ("voranex-window-recording-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "PLAYER.DAT", std::ios::binary) << " 1 \r\nMaverick\r\nAIRMAN\r\n0\r\n";
  auto press = [&](const std::string& keys) { ASSERT_EQ(session.x("xdotool key " + keys).status, 0) << keys; };
  {
    Child game({VORANEX_PROGRAM, "--dir", dir.string()},
               {"DISPLAY=" + session.display(), "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0"}, dir,
               dir / "game.log");
    ASSERT_TRUE(session.findWindow(game.pid(), 10s)) << "no window";
    std::this_thread::sleep_for(9s);  // the title and the notice
    press("Return 5 Return n Return");
    std::this_thread::sleep_for(5s);  // the greeting, then the deck
    std::string throttle;
    for (int i = 0; i < 41; ++i) throttle += " 9";
    press("--delay 20" + throttle);
    std::this_thread::sleep_for(500ms);
    press("l");
    std::this_thread::sleep_for(14s);  // the launch, then some 130 passes
    press("BackSpace");
    std::this_thread::sleep_for(2s);
    press("ctrl+c");
    ASSERT_EQ(game.waitForExit(10s), 0) << readFile(dir / "game.log");
  }
  std::vector<fs::path> recordings;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().extension() == ".rec") recordings.push_back(entry.path());
  ASSERT_EQ(recordings.size(), 1u);
  const std::string text = readFile(recordings[0]);
  EXPECT_TRUE(std::regex_match(recordings[0].filename().string(), std::regex(R"(voranex-\d{8}-\d{6}\.rec)")));
  EXPECT_NE(text.find("\nkey l\n"), std::string::npos) << "the launch is before the ten seconds";
  // Taken back ten of some fifteen seconds, then two more: about 70 pass ends in all.
  std::smatch last;
  ASSERT_TRUE(std::regex_search(text, last, std::regex("\ncheck ([0-9]+) [0-9a-f]{16} \\S+\nstop\n$"))) << text;
  EXPECT_GT(std::stoi(last[1]), 30);
  EXPECT_LT(std::stoi(last[1]), 110);
  // The player's record is as it was; the replay runs on a copy of it.
  EXPECT_EQ(readFile(dir / "PLAYER.DAT"), " 1 \r\nMaverick\r\nAIRMAN\r\n0\r\n");
  const auto replayed = runCommand(std::string(VORANEX_PROGRAM) + " --headless --replay " + recordings[0].string());
  EXPECT_EQ(replayed.status, 0) << replayed.output;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace vx::test
