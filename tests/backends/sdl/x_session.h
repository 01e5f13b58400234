#pragma once
// A virtual X display for the window tests, and the hands and eyes of a
// person at it: Xvfb with the test window manager; xdotool, xset and numlockx
// to type and to set NUM LOCK; ImageMagick's import to look at the screen.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

#include <gtest/gtest.h>

#include "tests/support/run_command.h"

namespace vx::test {

struct Pixel {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Pixel&) const = default;
};

static_assert(sizeof(Pixel) == 3, "a shot is read straight into its pixels");

struct Shot {
  int width = 0;
  int height = 0;
  std::vector<Pixel> pixels;
  Pixel at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

struct Area {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Area&) const = default;
};

// The smallest rectangle holding every pixel that is not black.
Area nonBlackBounds(const Shot& shot);

// Whether `done` comes true before `patience` is out. It is asked at once and
// again whenever anything changes in the `watched` folders (a file made,
// written, renamed or removed: what the run writes shows its progress), and
// once a second besides, for what no file shows (the window's picture, its
// title). A folder not made yet is watched from the one it will be made in.
bool within(std::chrono::milliseconds patience, const std::vector<std::filesystem::path>& watched,
            const std::function<bool()>& done);

// A program started in the background, its output in files.
class Child {
 public:
  Child() = default;
  Child(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
        const std::filesystem::path& directory, const std::filesystem::path& output, int passFd = -1);
  Child(Child&& other) noexcept;
  Child& operator=(Child&& other) noexcept;
  ~Child();

  pid_t pid() const { return pid_; }
  void signal(int number) const;
  // Its exit status once it has ended (128 + the signal when one ended it),
  // or nothing if it is still running after `patience`.
  std::optional<int> waitForExit(std::chrono::milliseconds patience);

 private:
  void end();

  pid_t pid_ = -1;
  std::optional<int> status_;
};

class XSession {
 public:
  // The tools the tests need that are not installed, blank-separated.
  static std::string missingTools();

  // Starts Xvfb with a screen of the given size and the window manager.
  bool start(int width, int height, const std::filesystem::path& windowManager, std::string& problem);
  void stop();
  ~XSession() { stop(); }

  const std::string& display() const { return display_; }
  // Runs an X tool on this display.
  CommandResult x(const std::string& command) const;

  // The visible window of the process whose name starts with `title`.
  std::optional<unsigned long> findWindow(pid_t pid, std::chrono::milliseconds patience) const;
  std::optional<Area> geometry(unsigned long window) const;
  std::string windowName(unsigned long window) const;
  std::optional<Shot> screenshot(std::optional<unsigned long> window = std::nullopt) const;

 private:
  Child server_;
  Child windowManager_;
  std::string display_;
  std::filesystem::path scratch_;
};

// A test with a display of its own, 1024 x 768 with the test window manager
// (WINDOW_TEST_WM); skipped where the tools are not installed. A fixture's
// own SetUp calls this one first and stops when it has skipped or failed.
class XSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto missing = XSession::missingTools();
    if (!missing.empty()) GTEST_SKIP() << "not installed: " << missing;
    std::string problem;
    ASSERT_TRUE(session_.start(1024, 768, WINDOW_TEST_WM, problem)) << problem;
  }
  bool notReady() const { return IsSkipped() || HasFatalFailure(); }

  XSession session_;
};

}  // namespace vx::test
