// The player's files of an installed program, as a player meets them: the
// program copied out of the build tree, run in the window from some other
// folder; its settings in $XDG_CONFIG_HOME/voranex/voranex.conf, its pilot
// record in ~/.local/share/voranex.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <unistd.h>

#include "tests/backends/sdl/game_on_x.h"
#include "tests/backends/sdl/x_session.h"
#include "tests/support/file_text.h"

namespace vx::test {
namespace {

namespace fs = std::filesystem;

std::size_t count(const std::string& text, const std::string& piece) {
  std::size_t n = 0;
  for (auto at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
  return n;
}

// A settings file as a person leaves it: comments, a key the program does
// not know, odd spacing, a damaged line.
constexpr const char* kEdited =
    "# my settings\n"
    "[sound]\n"
    "  volume   =  3    # quiet, the children sleep\n"
    "loudness = \"high\"\n"
    "mute = maybe\n"
    "\n"
    "[window]\n"
    "pace = 10\n";

class PlayerFilesOnX : public XSessionTest {
 protected:
  void SetUp() override {
    XSessionTest::SetUp();
    if (notReady()) return;
    root_ = fs::temp_directory_path() / ("voranex-player-files-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    // Installed as cmake --install lays it out, away from the build tree.
    fs::create_directories(root_ / "prefix" / "games");
    fs::create_directories(root_ / "prefix" / "share" / "games");
    fs::copy_file(VORANEX_PROGRAM, program());
    // The window module where the installed program looks for it.
    const fs::path module = (root_ / "prefix" / "games" / WINDOW_MODULE_FROM_PROGRAM).lexically_normal();
    fs::create_directories(module);
    fs::create_symlink(WINDOW_MODULE, module / fs::path(WINDOW_MODULE).filename());
    fs::create_directory_symlink(VORANEX_BUILD_DATA_DIR, root_ / "prefix" / "share" / "games" / "voranex");
    fs::create_directories(root_ / "home");
    fs::create_directories(root_ / "elsewhere");
    fs::create_directories(root_ / "config" / "voranex");
  }
  void TearDown() override {
    game_ = Child();
    if (!root_.empty()) fs::remove_all(root_);
  }

  fs::path program() const { return root_ / "prefix" / "games" / "voranex"; }
  fs::path settings() const { return root_ / "config" / "voranex" / "voranex.conf"; }
  fs::path log() const { return root_ / "game.log"; }

  void start(const std::vector<std::string>& arguments = {}) {
    std::vector<std::string> argv = {program().string()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    game_ = Child(argv,
                  {"DISPLAY=" + session_.display(), "SDL_AUDIODRIVER=dummy", "HOME=" + (root_ / "home").string(),
                   "XDG_CONFIG_HOME=" + (root_ / "config").string(), "ASAN_OPTIONS=detect_leaks=0"},
                  root_ / "elsewhere", log());
    window_ = session_.findWindow(game_.pid(), GameOnX::kPatience);
    ASSERT_TRUE(window_) << "no window: " << readFile(log());
  }
  void press(const std::string& keys) { ASSERT_EQ(session_.x("xdotool key " + keys).status, 0) << keys; }
  void type(const std::string& text) { ASSERT_EQ(session_.x("xdotool type '" + text + "'").status, 0) << text; }
  fs::path dataHome() const { return root_ / "home" / ".local" / "share" / "voranex"; }

  fs::path root_;
  Child game_;
  std::optional<unsigned long> window_;
};

TEST_F(PlayerFilesOnX, ASettingChangedInTheWindowChangesOnlyItsValueAndTheRecordGoesToTheDataHome) {
  std::ofstream(settings(), std::ios::binary) << kEdited;
  // The command line's pace stands for this run only.
  start({"--pace", "20"});
  press("F8");
  EXPECT_TRUE(within(GameOnX::kPatience, {settings().parent_path()}, [&] {
    return session_.windowName(*window_).find("voranex.conf: line 5 not used") != std::string::npos;
  })) << session_.windowName(*window_);
  std::string expected = kEdited;
  expected.replace(expected.find("=  3 "), 5, "=  4 ");
  EXPECT_TRUE(within(GameOnX::kPatience, {settings().parent_path()}, [&] { return readFile(settings()) == expected; }))
      << readFile(settings());

  // The start question, then the name of a new pilot; the run's recording
  // goes to the data home with the record.
  GameOnX play(session_, *window_, dataHome());
  ASSERT_TRUE(play.answer("Return"));
  ASSERT_TRUE(play.awaitQuestion());
  type("Goose");
  press("Return");
  const fs::path record = dataHome() / "PLAYER.DAT";
  EXPECT_TRUE(within(GameOnX::kPatience, {dataHome()}, [&] {
    return readFile(record).find("Goose") != std::string::npos;
  })) << readFile(log());
  press("ctrl+c");
  EXPECT_EQ(game_.waitForExit(GameOnX::kPatience), 0) << readFile(log());
  EXPECT_FALSE(fs::exists(root_ / "elsewhere" / "PLAYER.DAT"));
  EXPECT_EQ(readFile(settings()), expected);
  // The damaged line is told once, naming the file and the line.
  EXPECT_EQ(count(readFile(log()), settings().string() + " line 5: cannot be read"), 1u) << readFile(log());
  EXPECT_EQ(count(readFile(log()), "mute = maybe; its setting keeps its default"), 1u) << readFile(log());
}

TEST_F(PlayerFilesOnX, TheFirstRunWritesEverySettingWithItsRangeAndDefault) {
  start();
  EXPECT_TRUE(within(GameOnX::kPatience, {settings().parent_path()}, [&] { return fs::exists(settings()); }));
  press("ctrl+c");
  EXPECT_EQ(game_.waitForExit(GameOnX::kPatience), 0) << readFile(log());
  const std::string written = readFile(settings());
  for (const char* line :
       {"volume = 7  # 0 (silent) to 10", "speaker-filter = \"on\"", "screenshot-size = \"1280x960\"",
        "pause-on-focus-loss = true", "[keys]", "dive = [\"8\", \"Keypad 8\", \"Up\"]",
        "fullscreen = [\"F11\", \"Alt+Return\", \"Alt+Keypad Enter\"]", "[controller]",
        "throttle-up = [\"righttrigger\"]"})
    EXPECT_NE(written.find(line), std::string::npos) << line << " not in:\n" << written;
  EXPECT_TRUE(fs::is_directory(root_ / "home" / ".local" / "share" / "voranex"));
  EXPECT_EQ(readFile(log()).find("voranex.conf line"), std::string::npos) << readFile(log());
}

}  // namespace
}  // namespace vx::test
