// The window as a person meets it, on a virtual X display: the test program
// window_driver is started, typed into with xdotool and looked at with
// screenshots. Its key panel shows each key it has read as bits, so what
// arrived is read back from the window's pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <fstream>
#include <functional>
#include <map>
#include <thread>

#include "tests/backends/sdl/x_session.h"
#include "tests/support/file_text.h"

namespace vx::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Generous: only a hang goes past it.
constexpr auto kPatience = 60s;

constexpr Pixel kBlack{0x00, 0x00, 0x00};
constexpr Pixel kCyan{0x00, 0xAA, 0xAA};
constexpr Pixel kMagenta{0xAA, 0x00, 0xAA};
constexpr Pixel kGrey{0xAA, 0xAA, 0xAA};

bool isPaletteColour(Pixel p) { return p == kBlack || p == kCyan || p == kMagenta || p == kGrey; }

// Where the centre of picture pixel (x, y) of a w x h picture shows in `area`.
int shownX(const Area& area, int x, int pictureWidth = 320) {
  return area.x + (2 * x + 1) * area.width / (2 * pictureWidth);
}
int shownY(const Area& area, int y, int pictureHeight = 200) {
  return area.y + (2 * y + 1) * area.height / (2 * pictureHeight);
}

// The key panel of window_driver: the count of keys read and the last eight.
struct KeyPanel {
  int count = -1;
  std::string last;  // newest first
};

KeyPanel readPanel(const Shot& shot, const Area& picture) {
  auto row = [&](int r) {
    int value = 0;
    for (int bit = 0; bit < 8; ++bit) {
      const Pixel p = shot.at(shownX(picture, 160 + bit * 18 + 8), shownY(picture, 16 + r * 9 + 3));
      value = value * 2 + (p == kGrey ? 1 : 0);
    }
    return value;
  };
  KeyPanel panel;
  panel.count = row(0);
  for (int r = 1; r <= 8; ++r) panel.last.push_back(static_cast<char>(row(r)));
  return panel;
}

// The checkerboard of window_driver: colours 3 and 0 at x 16..143, y 16..79.
Pixel checkerboard(int x, int y) { return (x + y) % 2 == 0 ? kGrey : kBlack; }

// Each screen size has its own virtual display, started once for its tests.
template <int kScreenWidth, int kScreenHeight>
class WindowOnScreen : public ::testing::Test {
 protected:
  static constexpr int screenWidth = kScreenWidth;
  static constexpr int screenHeight = kScreenHeight;

  static void SetUpTestSuite() {
    missing_ = XSession::missingTools();
    if (!missing_.empty()) return;
    session_ = new XSession;
    if (!session_->start(kScreenWidth, kScreenHeight, WINDOW_TEST_WM, problem_)) return;
    session_->x("xset r off");  // no key repeat: one press, one key
    ready_ = true;
  }
  static void TearDownTestSuite() {
    delete session_;
    session_ = nullptr;
  }

  void SetUp() override {
    if (!missing_.empty()) GTEST_SKIP() << "not installed: " << missing_;
    ASSERT_TRUE(ready_) << problem_;
    dir_ = fs::temp_directory_path() / ("voranex-window-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    driver_ = Child();
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  // Starts window_driver and waits until its picture shows.
  void startDriver(const std::vector<std::string>& arguments = {}, const std::vector<std::string>& environment = {}) {
    std::vector<std::string> argv = {WINDOW_DRIVER, "--out", dir_.string()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // Leak-checked as the tests run every program (tools/test.sh): what the
    // X and GL libraries keep is matched by the suppressions.
    std::vector<std::string> env = {"DISPLAY=" + session_->display(), "SDL_AUDIODRIVER=dummy"};
    env.insert(env.end(), environment.begin(), environment.end());
    driver_ = Child(argv, env, dir_, dir_ / "driver.log");
    const auto window = session_->findWindow(driver_.pid(), kPatience);
    ASSERT_TRUE(window) << "no window; the driver said: " << readFile(dir_ / "driver.log");
    window_ = *window;
    ASSERT_TRUE(eventually([&](const Shot& shot) {
      const Area picture = nonBlackBounds(shot);
      return picture.width > 0 && shot.at(picture.x, picture.y) == kGrey && readPanel(shot, picture).count == 0;
    })) << "the picture did not show";
  }

  void press(const std::string& keys) { ASSERT_EQ(session_->x("xdotool key " + keys).status, 0) << keys; }
  void numLock(bool on) {
    ASSERT_EQ(session_->x(std::string("numlockx ") + (on ? "on" : "off")).status, 0);
    ASSERT_NE(session_->x("xset q").output.find(std::string("Num Lock:    ") + (on ? "on" : "off")), std::string::npos);
  }

  // Looks at the window (or the whole screen) until `seen` holds.
  bool eventually(const std::function<bool(const Shot&)>& seen, bool wholeScreen = false) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    do {
      if (const auto shot = session_->screenshot(wholeScreen ? std::nullopt : std::optional(window_)))
        if (seen(*shot)) return true;
      std::this_thread::sleep_for(20ms);
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
  }

  // The window's title once it reads `wanted`, or what it reads at the end
  // of the patience.
  std::string titleBecomes(const std::string& wanted) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (session_->windowName(window_) != wanted && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(20ms);
    return session_->windowName(window_);
  }

  Shot look() {
    auto shot = session_->screenshot(window_);
    EXPECT_TRUE(shot);
    return shot ? *shot : Shot{};
  }

  // The key panel once it shows `count` keys read.
  KeyPanel panelAfter(int count) {
    KeyPanel panel;
    eventually([&](const Shot& shot) {
      panel = readPanel(shot, nonBlackBounds(shot));
      return panel.count == count;
    });
    return panel;
  }

  // Puts the window at the top left of the screen (a screenshot shows only
  // what is on the screen) at the given size.
  void resize(int width, int height) {
    const std::string window = std::to_string(window_);
    session_->x("xdotool windowmove " + window + " 0 0 windowsize " + window + " " + std::to_string(width) + " " +
                std::to_string(height));
  }

  bool eventuallyGeometry(const Area& wanted) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    do {
      if (session_->geometry(window_) == wanted) return true;
      std::this_thread::sleep_for(20ms);
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
  }

  static inline XSession* session_ = nullptr;
  static inline std::string missing_;
  static inline std::string problem_;
  static inline bool ready_ = false;
  fs::path dir_;
  Child driver_;
  unsigned long window_ = 0;
};

using WindowOnX = WindowOnScreen<1920, 1200>;
using WindowOnFullHdScreen = WindowOnScreen<1920, 1080>;

// Looks at the checkerboard of window_driver as `area` shows it: every screen
// pixel shows the colour of its picture pixel, except where two picture
// pixels meet: there one screen column or row may show a mix of the two.
// Each picture row is looked at along one screen row it covers (the one that
// shows it best: a picture row under two screen rows high may have its other
// screen row mixed), each picture column likewise. Gives the first faults.
std::vector<std::string> sharpnessFaults(const Shot& shot, const Area& area) {
  struct Line {
    int faults = 0;
    std::string first;
  };
  // One line of screen pixels across the checkerboard: `shown(i)` its i-th
  // pixel, `pictureAt(p)` the colour picture pixel p of the line should show.
  auto checkLine = [](int from, int to, double scale, const std::function<Pixel(int)>& shown,
                      const std::function<Pixel(int)>& pictureAt) {
    Line line;
    auto fault = [&](const std::string& what, int i) {
      if (line.faults++ == 0) line.first = what + " at " + std::to_string(i);
    };
    std::map<long, int> mixedAtMeeting;
    for (int i = from; i < to; ++i) {
      const double picture = (i + 0.5) / scale;  // in picture pixels from the area's edge
      const Pixel p = shown(i);
      // A mix of a 256th or so is the picture pixel's colour to the eye.
      const Pixel pure = pictureAt(static_cast<int>(picture));
      if (std::abs(p.r - pure.r) <= 4 && std::abs(p.g - pure.g) <= 4 && std::abs(p.b - pure.b) <= 4) continue;
      const double meeting = std::round(picture);
      if (std::abs(picture - meeting) * scale >= 1.0) fault("blur", i);
      if (!(p.r == p.g && p.g == p.b)) fault("not a mix of grey and black", i);
      if (++mixedAtMeeting[std::lround(meeting)] > 1) fault("two mixed lines", i);
    }
    return line;
  };
  // The screen lines whose centres lie on picture line n.
  auto covering = [](int n, double scale) {
    std::vector<int> lines;
    for (int i = static_cast<int>(n * scale) - 1; i <= static_cast<int>((n + 1) * scale); ++i)
      if ((i + 0.5) / scale >= n && (i + 0.5) / scale < n + 1) lines.push_back(i);
    return lines;
  };
  std::vector<std::string> faults;
  auto best = [&](const std::vector<int>& candidates, const std::function<Line(int)>& check, const std::string& where) {
    Line chosen;
    chosen.faults = -1;
    for (const int candidate : candidates) {
      Line line = check(candidate);
      if (chosen.faults < 0 || line.faults < chosen.faults) chosen = line;
    }
    if (chosen.faults > 0 && faults.size() < 5) faults.push_back(chosen.first + " along " + where);
  };
  const double across = area.width / 320.0, down = area.height / 200.0;
  for (int y = 17; y < 79; ++y)
    best(
        covering(y, down),
        [&](int sy) {
          return checkLine(
              static_cast<int>(16 * across) + 1, static_cast<int>(144 * across) - 1, across,
              [&](int sx) { return shot.at(area.x + sx, area.y + sy); }, [&](int x) { return checkerboard(x, y); });
        },
        "picture row " + std::to_string(y));
  for (int x = 17; x < 143; ++x)
    best(
        covering(x, across),
        [&](int sx) {
          return checkLine(
              static_cast<int>(16 * down) + 1, static_cast<int>(80 * down) - 1, down,
              [&](int sy) { return shot.at(area.x + sx, area.y + sy); }, [&](int y) { return checkerboard(x, y); });
        },
        "picture column " + std::to_string(x));
  return faults;
}

TEST_F(WindowOnX, TheFirstWindowIsAWholeMultipleOfFourByThreeFilledByThePicture) {
  startDriver();
  const auto geometry = session_->geometry(window_);
  ASSERT_TRUE(geometry);
  // The largest multiple of 320 x 240 that leaves a tenth of 1920 x 1200 free.
  EXPECT_EQ(geometry->width, 1280);
  EXPECT_EQ(geometry->height, 960);
  EXPECT_EQ(nonBlackBounds(look()), (Area{0, 0, 1280, 960}));
  EXPECT_EQ(session_->windowName(window_), "VORANEX");
}

// Window sizes and where the 4:3 picture must land in them, centred on black.
struct AreaCase {
  bool wholeMultiples;
  int width, height;
  Area picture;
};

TEST_F(WindowOnX, AResizedWindowShowsThePictureAtFourByThreeCentredOnBlackAndSharp) {
  const AreaCase cases[] = {
      {false, 1500, 1000, {83, 0, 1333, 1000}},
      {false, 1000, 1000, {0, 125, 1000, 750}},  // the width decides
      {false, 640, 400, {53, 0, 533, 400}},
      {false, 1600, 1200, {0, 0, 1600, 1200}},  // 5 x 6 screen pixels a picture pixel
      {false, 400, 250, {33, 0, 333, 250}},
      {true, 1500, 1000, {110, 20, 1280, 960}},  // 4 x 320 x 240
      {true, 1000, 1000, {20, 140, 960, 720}},   // 3 x: the width decides
      {true, 640, 400, {160, 80, 320, 240}},
      {true, 1600, 1200, {0, 0, 1600, 1200}},
      {true, 400, 250, {40, 5, 320, 240}},  // 1 x
  };
  for (const bool wholeMultiples : {false, true}) {
    startDriver(wholeMultiples ? std::vector<std::string>{"--integer-scale"} : std::vector<std::string>{});
    for (const auto& c : cases) {
      if (c.wholeMultiples != wholeMultiples) continue;
      SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) +
                   (wholeMultiples ? " with --integer-scale" : ""));
      resize(c.width, c.height);
      Area seen;
      EXPECT_TRUE(eventually([&](const Shot& shot) {
        seen = nonBlackBounds(shot);
        return shot.width == c.width && shot.height == c.height && seen == c.picture;
      })) << "picture at "
          << seen.x << "," << seen.y << " " << seen.width << " x " << seen.height;
      // Under two screen pixels a picture pixel, some picture pixels show
      // only as mixes with a neighbour: the look is for larger pictures.
      if (c.picture.width < 640) continue;
      const auto faults = sharpnessFaults(look(), c.picture);
      EXPECT_TRUE(faults.empty()) << faults.front();
    }
  }
}

TEST_F(WindowOnFullHdScreen, FullscreenShowsTheLargestFourByThreeAreaSharp) {
  const Area largest{240, 0, 1440, 1080}, wholeMultiple{320, 60, 1280, 960};
  for (const bool wholeMultiples : {false, true}) {
    SCOPED_TRACE(wholeMultiples ? "with --integer-scale" : "");
    std::vector<std::string> arguments{"--fullscreen"};
    if (wholeMultiples) arguments.push_back("--integer-scale");
    startDriver(arguments);
    const Area wanted = wholeMultiples ? wholeMultiple : largest;
    Area seen;
    ASSERT_TRUE(eventually(
        [&](const Shot& shot) {
          seen = nonBlackBounds(shot);
          return seen == wanted;
        },
        true))
        << "picture at " << seen.x << "," << seen.y << " " << seen.width << " x " << seen.height;
    const auto shot = session_->screenshot();
    ASSERT_TRUE(shot);
    const auto faults = sharpnessFaults(*shot, wanted);
    EXPECT_TRUE(faults.empty()) << faults.front();
  }
}

TEST_F(WindowOnX, AtAWholeMultipleEveryPicturePixelIsABlockOfOneColour) {
  startDriver();
  resize(1600, 1200);
  ASSERT_TRUE(eventually([](const Shot& shot) { return nonBlackBounds(shot) == Area{0, 0, 1600, 1200}; }));
  const Shot shot = look();
  int faults = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      const Pixel first = shot.at(x * 5, y * 6);
      if (!isPaletteColour(first)) ++faults;
      for (int dy = 0; dy < 6; ++dy)
        for (int dx = 0; dx < 5; ++dx)
          if (!(shot.at(x * 5 + dx, y * 6 + dy) == first)) ++faults;
    }
  EXPECT_EQ(faults, 0);
  EXPECT_EQ(shot.at(shownX({0, 0, 1600, 1200}, 16), shownY({0, 0, 1600, 1200}, 16)), kGrey);
  EXPECT_EQ(shot.at(shownX({0, 0, 1600, 1200}, 17), shownY({0, 0, 1600, 1200}, 16)), kBlack);
}

TEST_F(WindowOnX, BetweenWholeMultiplesOnlyTheRowWhereTwoPixelRowsMeetIsBlended) {
  startDriver();
  // 1280 x 960: four screen pixels across a picture pixel, 4.8 down.
  const Area area{0, 0, 1280, 960};
  const Shot shot = look();
  ASSERT_EQ(nonBlackBounds(shot), area);
  // Across: exact.
  for (int y = 16; y < 80; ++y)
    for (int screenX = 16 * 4; screenX < 144 * 4; ++screenX)
      ASSERT_EQ(shot.at(screenX, shownY(area, y)), checkerboard(screenX / 4, y))
          << "at " << screenX << "," << shownY(area, y);
  const auto faults = sharpnessFaults(shot, area);
  EXPECT_TRUE(faults.empty()) << faults.front();
}

// Keys typed, with NUM LOCK on or off, on the keyboard of today or of the
// period, and what the program must read.
struct KeyCase {
  bool periodKeyboard;
  bool numLock;
  const char* keys;
  const char* read;
};

TEST_F(WindowOnX, KeysArriveAsThePeriodKeyboardGaveThemOrAsTheStickByDefault) {
  const KeyCase cases[] = {
      {false, true, "KP_Up KP_Down KP_Left KP_Right KP_Prior KP_Next", "824693"},   // the keypad digits
      {false, false, "KP_Up KP_Down KP_Left KP_Right KP_Prior KP_Next", "824693"},  // and without NUM LOCK
      {false, true, "Up Down Left Right Prior Next", "824693"},                     // the arrows
      {false, false, "Up Down Left Right Prior Next", "824693"},
      {false, false, "8 2 9 3", "8293"},  // the top row
      {false, false, "Home End Insert", ""},
      {false, true, "Return KP_Enter BackSpace Escape", "\r\r\b\x1B"},
      {false, false, "a shift+l space shift+1", "aL !"},
      {false, false, "F1 ctrl+a alt+b F2", ""},  // keys the program cannot read
      {true, true, "KP_Up KP_Down KP_Left KP_Right KP_Prior KP_Next", "824693"},
      {true, false, "KP_Up KP_Down KP_Left KP_Right KP_Prior KP_Next", ""},  // nothing without NUM LOCK
      {true, true, "Up Down Left Right Prior Next", ""},                     // arrows: nothing
      {true, false, "8 2 9 3", "8293"},
  };
  for (const bool periodKeyboard : {false, true}) {
    startDriver(periodKeyboard ? std::vector<std::string>{"--period-keyboard"} : std::vector<std::string>{});
    int count = 0;
    for (const auto& c : cases) {
      if (c.periodKeyboard != periodKeyboard) continue;
      SCOPED_TRACE(std::string(c.keys) + (c.numLock ? " with NUM LOCK on" : " with NUM LOCK off") +
                   (periodKeyboard ? " on the period keyboard" : ""));
      numLock(c.numLock);
      press(std::string(c.keys) + " z");  // z: the end of the case
      const std::string read = c.read;
      count += static_cast<int>(read.size()) + 1;
      const KeyPanel panel = panelAfter(count);
      ASSERT_EQ(panel.count, count);
      EXPECT_EQ(panel.last.substr(0, read.size() + 1), "z" + std::string(read.rbegin(), read.rend()));
    }
  }
  numLock(true);
}

TEST_F(WindowOnX, F11AndAltEnterToggleFullscreen) {
  startDriver();
  const auto windowed = session_->geometry(window_);
  ASSERT_TRUE(windowed);
  for (const char* key : {"F11", "alt+Return"}) {
    SCOPED_TRACE(key);
    press(key);
    ASSERT_TRUE(eventuallyGeometry({0, 0, screenWidth, screenHeight}));
    Area seen;
    EXPECT_TRUE(eventually(
        [&](const Shot& shot) {
          seen = nonBlackBounds(shot);
          return seen == Area{160, 0, 1600, 1200};
        },
        true))
        << "picture at " << seen.x << "," << seen.y << " " << seen.width << " x " << seen.height;
    press(key);
    EXPECT_TRUE(eventuallyGeometry(*windowed));
  }
  press("z");
  EXPECT_EQ(panelAfter(1).last[0], 'z') << "the window keys typed nothing before it";
}

TEST_F(WindowOnX, TheTextScreenFillsTheSameFourByThreeArea) {
  startDriver();
  press("t");
  Area seen;
  EXPECT_TRUE(eventually([&](const Shot& shot) {
    seen = nonBlackBounds(shot);
    // 24 rows of letters in light grey on black, across the whole width.
    return shot.at(0, 0) == kBlack && seen.x < 10 && seen.x + seen.width > 1270 && seen.y < 10 && seen.height > 900 &&
           seen.y + seen.height <= 960;
  })) << "text at "
      << seen.x << "," << seen.y << " " << seen.width << " x " << seen.height;
  const Shot shot = look();
  // 640 text pixels across 1280 screen pixels: each shows as two alike.
  for (int y = 0; y < 960; y += 7)
    for (int x = 0; x < 1280; x += 2) ASSERT_EQ(shot.at(x, y), shot.at(x + 1, y)) << "at " << x << "," << y;
}

// How the program is ended, from which wait.
struct EndCase {
  const char* wait;  // keys that bring the driver into the wait
  const char* how;   // "close", "ctrl+c", "SIGTERM", "SIGINT" or "q"
};

TEST_F(WindowOnX, ClosingTheWindowEndsTheProgramWithStatusZeroFromAnyWait) {
  const EndCase cases[] = {
      {"", "close"},   {"f", "close"},  {"l", "close"},   {"w", "close"},  {"", "ctrl+c"},
      {"f", "ctrl+c"}, {"", "SIGTERM"}, {"f", "SIGTERM"}, {"w", "SIGINT"}, {"f", "q"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("wait '") + c.wait + "', end by " + c.how);
    startDriver();
    if (*c.wait != '\0') {
      press(c.wait);
      ASSERT_EQ(panelAfter(1).count, 1);
    }
    const std::string how = c.how;
    if (how == "close") {
      ASSERT_EQ(
          runCommand("DISPLAY=" + session_->display() + " " WINDOW_TEST_WM " close " + std::to_string(window_)).status,
          0);
    } else if (how == "SIGTERM") {
      driver_.signal(SIGTERM);
    } else if (how == "SIGINT") {
      driver_.signal(SIGINT);
    } else {
      press(how);
    }
    const auto status = driver_.waitForExit(kPatience);
    ASSERT_TRUE(status) << "still running";
    EXPECT_EQ(*status, 0) << readFile(dir_ / "driver.log");
  }
}

TEST_F(WindowOnX, F12SavesTheScreenAsNumberedPngFilesAtTheSizeAsked) {
  struct Case {
    const char* size;  // --screenshot-size; nullptr: the default
    std::pair<int, int> graphics, text;
  };
  for (const Case& c : {Case{nullptr, {1280, 960}, {1280, 960}}, Case{"320x200", {320, 200}, {640, 200}},
                        Case{"640x480", {640, 480}, {640, 480}}}) {
    SCOPED_TRACE(c.size != nullptr ? c.size : "default");
    fs::remove(dir_ / "voranex-001.png");
    fs::remove(dir_ / "voranex-002.png");
    startDriver(c.size != nullptr ? std::vector<std::string>{"--screenshot-size", c.size} : std::vector<std::string>{});
    const auto graphics = c.graphics;
    const auto text = c.text;
    auto pngSize = [](const fs::path& path) {
      const std::string bytes = readFile(path);
      if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return std::pair{0, 0};
      auto word = [&](std::size_t at) {
        return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
               (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
      };
      return std::pair{word(16), word(20)};
    };
    press("F12");
    press("t");
    ASSERT_TRUE(eventually([](const Shot& shot) { return shot.at(0, 0) == kBlack; })) << "no text screen";
    press("F12");
    press("q");
    ASSERT_EQ(driver_.waitForExit(kPatience), 0);
    EXPECT_EQ(pngSize(dir_ / "voranex-001.png"), graphics);
    EXPECT_EQ(pngSize(dir_ / "voranex-002.png"), text);
    EXPECT_FALSE(fs::exists(dir_ / "voranex-003.png"));
  }
}

// Keys pressed in turn, and the title each leaves.
struct TitleStep {
  const char* keys;
  const char* title;
};

TEST_F(WindowOnX, F5AndF6StepThePaceAndTheTitleSaysIt) {
  startDriver({"--pace", "10"});
  for (const auto& step : {TitleStep{"F6", "VORANEX - 12 passes a second"},
                           TitleStep{"F5 F5", "VORANEX - 8 passes a second"}, TitleStep{"F6", "VORANEX"}}) {
    press(step.keys);
    EXPECT_EQ(titleBecomes(step.title), step.title) << step.keys;
  }
}

TEST_F(WindowOnX, F7AndF8StepTheVolumeF9MutesAndTheTitleSaysIt) {
  startDriver({}, {"SDL_AUDIODRIVER=dummy"});
  for (const auto& step : {TitleStep{"F8 F8 F8 F8", "VORANEX - volume 10/10"},  // no louder than the loudest
                           TitleStep{"F9", "VORANEX - sound muted"}, TitleStep{"F9 F7 F7 F7", "VORANEX"},
                           TitleStep{"F7", "VORANEX - volume 6/10"}}) {
    press(step.keys);
    EXPECT_EQ(titleBecomes(step.title), step.title) << step.keys;
  }
}

TEST_F(WindowOnX, PrintedLinesGoToPrinterTxtInTheOutputFolder) {
  startDriver();
  press("p p q");
  ASSERT_EQ(driver_.waitForExit(kPatience), 0);
  EXPECT_EQ(readFile(dir_ / "printer.txt"), "A PRINTED LINE\r\nA PRINTED LINE\r\n");
}

TEST_F(WindowOnX, KeysTypedDuringALineWaitFormTheReply) {
  startDriver();
  press("l");
  ASSERT_EQ(panelAfter(1).count, 1);
  press("a b BackSpace c Return");
  // The driver shows the reply's characters as keys once the line is taken.
  const KeyPanel panel = panelAfter(3);
  EXPECT_EQ(panel.last.substr(0, 3), "cal");
}

// The two bottom pixel rows of text cell (row, column) of the graphics
// screen: all light grey where the line cursor shows.
bool underlined(const Shot& shot, int row, int column) {
  const Area picture = nonBlackBounds(shot);
  for (int y = row * 8 - 2; y < row * 8; ++y)
    for (int x = (column - 1) * 8; x < column * 8; ++x)
      if (!(shot.at(shownX(picture, x), shownY(picture, y)) == kGrey)) return false;
  return true;
}

TEST_F(WindowOnX, WhileALineIsReadACursorShowsWhereTheReplyGoes) {
  startDriver({"--screenshot-size", "320x200"});
  // The driver reads the line at row 21, column 3, after "NAME? ".
  EXPECT_FALSE(underlined(look(), 21, 9));
  press("l");
  ASSERT_EQ(panelAfter(1).count, 1);
  EXPECT_TRUE(eventually([](const Shot& shot) { return underlined(shot, 21, 9); })) << "no cursor after the prompt";
  press("a b");
  EXPECT_TRUE(eventually([](const Shot& shot) { return underlined(shot, 21, 11) && !underlined(shot, 21, 9); }))
      << "the cursor did not follow the reply";
  // A screenshot is display memory as it is: no cursor in it.
  press("F12");
  press("Return");
  ASSERT_EQ(panelAfter(3).count, 3);
  EXPECT_FALSE(underlined(look(), 21, 11)) << "the cursor stayed after the line was taken";
  press("q");
  ASSERT_EQ(driver_.waitForExit(kPatience), 0) << readFile(dir_ / "driver.log");
  const auto png = runCommand("convert " + (dir_ / "voranex-001.png").string() +
                              " -crop 8x2+80+166 -format '%[fx:maxima.r*255]' info:");
  EXPECT_EQ(png.status, 0) << png.output;
  EXPECT_EQ(png.output, "0") << "the screenshot shows the cursor";
}

// The bar of the driver's track, while flying: where it is, as a picture column.
int barColumn(const Shot& shot) {
  const Area picture = nonBlackBounds(shot);
  for (int x = 16; x < 144; ++x)
    if (shot.at(shownX(picture, x), shownY(picture, 100)) == kGrey) return x;
  return -1;
}

const std::string kPausedTitle = "VORANEX - paused (Pause or F10 goes on)";

TEST_F(WindowOnX, PauseAndF10HoldTheGameUntilPressedAgain) {
  for (const char* key : {"Pause", "F10"}) {
    SCOPED_TRACE(key);
    startDriver();
    press("f");
    ASSERT_EQ(panelAfter(1).count, 1);
    const int before = barColumn(look());
    ASSERT_TRUE(eventually([&](const Shot& shot) { return barColumn(shot) != before; })) << "not flying";
    press(key);
    ASSERT_EQ(titleBecomes(kPausedTitle), kPausedTitle);
    const int held = barColumn(look());
    press("z");                          // dropped: the game is not reading keys
    std::this_thread::sleep_for(300ms);  // three passes' time, were it running
    EXPECT_EQ(barColumn(look()), held) << "the game ran while paused";
    press(key);
    ASSERT_EQ(titleBecomes("VORANEX"), "VORANEX");
    EXPECT_TRUE(eventually([&](const Shot& shot) { return barColumn(shot) != held; })) << "the game did not go on";
    press("y");
    const KeyPanel panel = panelAfter(2);
    EXPECT_EQ(panel.count, 2);
    EXPECT_EQ(panel.last.substr(0, 2), "yf") << "a key typed in the pause was read";
    // Closing the window still ends a paused run.
    press(key);
    ASSERT_EQ(titleBecomes(kPausedTitle), kPausedTitle);
    ASSERT_EQ(
        runCommand("DISPLAY=" + session_->display() + " " WINDOW_TEST_WM " close " + std::to_string(window_)).status,
        0);
    EXPECT_EQ(driver_.waitForExit(kPatience), 0) << readFile(dir_ / "driver.log");
  }
}

TEST_F(WindowOnX, NoTimePassesForTheGameWhilePaused) {
  using Clock = std::chrono::steady_clock;
  startDriver();
  // What passes for the game outside the pause, the test's own steps, is
  // timed from outside: it may be long on a loaded machine.
  const auto asked = Clock::now();
  press("c");
  const int before = static_cast<unsigned char>(panelAfter(2).last[0]);
  press("Pause");
  ASSERT_EQ(titleBecomes(kPausedTitle), kPausedTitle);
  const auto pausedAt = Clock::now();
  std::this_thread::sleep_for(4s);  // the pause, long against the second of the clock
  const auto goingOn = Clock::now();
  press("Pause");
  ASSERT_EQ(titleBecomes("VORANEX"), "VORANEX");
  press("c");
  const KeyPanel panel = panelAfter(4);
  const auto outside = std::chrono::duration<double>((pausedAt - asked) + (Clock::now() - goingOn)).count();
  ASSERT_EQ(panel.count, 4);
  const int after = static_cast<unsigned char>(panel.last[0]);
  // A second more than that for where in its second the clock was.
  EXPECT_LE((after - before + 60) % 60, static_cast<int>(std::ceil(outside)) + 1)
      << "the game's clock went from second " << before << " to " << after << " with " << outside
      << " s outside the pause";
}

// With a sound driver that works, nothing is said; with none, one line.
TEST_F(WindowOnX, AMissingSoundDeviceIsOneLineAndTheGameGoesOn) {
  startDriver({}, {"SDL_AUDIODRIVER=no-such-driver"});
  press("q");
  ASSERT_EQ(driver_.waitForExit(kPatience), 0) << readFile(dir_ / "driver.log");
  const std::string said = readFile(dir_ / "driver.log");
  const std::string opening = "voranex: no sound device (", ending = "): the game runs silent\n";
  EXPECT_TRUE(said.size() > opening.size() + ending.size() && said.starts_with(opening) && said.ends_with(ending) &&
              said.find('\n') == said.size() - 1)
      << said;

  startDriver({}, {"SDL_AUDIODRIVER=dummy"});
  press("q");
  ASSERT_EQ(driver_.waitForExit(kPatience), 0);
  EXPECT_EQ(readFile(dir_ / "driver.log"), "");
}

// Without a display the program says so and where to turn; it does not run
// on an invisible screen.
struct NoDisplayCase {
  const char* environment;
  const char* reason;
};

TEST(WindowWithoutDisplay, TheProgramSaysSoAndPointsToHeadless) {
  const NoDisplayCase cases[] = {
      {"-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "(DISPLAY is not set)"},
      {"-u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:1999", "(the display :1999 cannot be opened)"},
      // The Wayland library has its own line about it: not shown.
      {"-u DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR WAYLAND_DISPLAY=no-such-display",
       "(the Wayland display no-such-display cannot be opened)"},
      {"-u DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR=/tmp WAYLAND_DISPLAY=no-such-display",
       "(the Wayland display no-such-display cannot be opened)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.environment);
    const auto result = runCommand(std::string("env ") + c.environment + " SDL_AUDIODRIVER=dummy " VORANEX_PROGRAM);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.output, std::string("voranex: no display found ") + c.reason +
                                 "; run with --headless --script FILE for a window-less run\n");
  }
}

}  // namespace
}  // namespace vx::test
