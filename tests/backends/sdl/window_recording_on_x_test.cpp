// A window run records itself, and Backspace while flying takes the flight
// back: on a virtual X display the game is flown by key presses, taken back,
// closed, and its recording then replays headless to every one of its checks.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "tests/backends/sdl/game_on_x.h"
#include "tests/backends/sdl/x_session.h"
#include "tests/support/file_text.h"

namespace vx::test {
namespace {

namespace fs = std::filesystem;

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
  {
    Child game({VORANEX_PROGRAM, "--dir", dir.string()},
               {"DISPLAY=" + session.display(), "SDL_AUDIODRIVER=dummy", "XDG_CONFIG_HOME=" + dir.string(),
                "ASAN_OPTIONS=detect_leaks=0"},
               dir, dir / "game.log");
    const auto window = session.findWindow(game.pid(), GameOnX::kPatience);
    ASSERT_TRUE(window) << "no window: " << readFile(dir / "game.log");
    GameOnX play(session, *window, dir);
    ASSERT_TRUE(play.answer("Return"));
    ASSERT_TRUE(play.answer("5 Return"));
    ASSERT_TRUE(play.answer("n Return"));
    ASSERT_TRUE(play.reachTheDeck());
    ASSERT_TRUE(play.openThrottle(41));
    ASSERT_TRUE(play.press("l"));
    // Twenty seconds of flight and more: back ten, then ended at once.
    const RunRecording& recording = play.recording();
    ASSERT_TRUE(within(GameOnX::kPatience, {dir}, [&] { return recording.checksAt(200); })) << recording.text();
    ASSERT_TRUE(play.press("BackSpace"));
    // The cut recording replaces the file whole: its check at pass 200 is gone.
    ASSERT_TRUE(within(GameOnX::kPatience, {dir}, [&] { return !recording.checksAt(200); })) << recording.text();
    ASSERT_TRUE(play.press("ctrl+c"));
    ASSERT_EQ(game.waitForExit(GameOnX::kPatience), 0) << readFile(dir / "game.log");
  }
  std::vector<fs::path> recordings;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().extension() == ".rec") recordings.push_back(entry.path());
  ASSERT_EQ(recordings.size(), 1u);
  const std::string text = readFile(recordings[0]);
  EXPECT_TRUE(std::regex_match(recordings[0].filename().string(), std::regex(R"(voranex-\d{8}-\d{6}\.rec)")));
  EXPECT_NE(text.find("\nkey l\n"), std::string::npos) << "the launch is before the ten seconds";
  // Taken back at pass 200 or a little after by ten seconds, a hundred pass
  // ends: the run ends a hundred pass ends or so after the launch.
  std::smatch last;
  ASSERT_TRUE(std::regex_search(text, last, std::regex("\ncheck ([0-9]+) [0-9a-f]{16} \\S+\nstop\n$"))) << text;
  EXPECT_GE(std::stoi(last[1]), 100);
  EXPECT_LT(std::stoi(last[1]), 200);
  // The player's record is as it was; the replay runs on a copy of it.
  EXPECT_EQ(readFile(dir / "PLAYER.DAT"), " 1 \r\nMaverick\r\nAIRMAN\r\n0\r\n");
  const auto replayed = runCommand(std::string(VORANEX_PROGRAM) + " --headless --replay " + recordings[0].string());
  EXPECT_EQ(replayed.status, 0) << replayed.output;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace vx::test
