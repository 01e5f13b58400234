/*
 * Runs saveScreenshot against a real temporary folder and checks the name it picks, the PNG it
 * leaves and the message it gives on failure. The fixture hands each test an empty folder; the
 * tests put obstacles in it or lower a limit of the process, then save. Success is read from the
 * returned path, failure from an empty result and, where it matters, the problem string.
 */
#include "backends/sdl/screenshot_file.h"

#include <csignal>
#include <fstream>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/png_chunks.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

class ScreenshotFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running side by side out of each other's folder.
    dir = fs::temp_directory_path() / ("voranex-shots-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Width and height from the PNG header.
  std::pair<int, int> pngSize(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    // PNG numbers are big-endian: after 8 bytes of signature and 8 of chunk length and type come
    // the width at 16 and the height at 20. Bytes 0, 0, 1, 64 give 256 + 64 = 320. An unreadable
    // file leaves the zeros, so its size is 0 x 0.
    auto word = [&](int at) {
      return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    return {word(16), word(20)};
  }

  fs::path dir;
};

TEST_F(ScreenshotFile, TakesTheFirstFreeNameAndNeverFollowsOrOverwritesWhatStandsThere) {
  Screen screen;
  std::string problem;
  std::ofstream(dir / "voranex-001.png") << "kept";
  // exists() follows links and would call this name free; opening it for writing would then create
  // elsewhere.png.
  fs::create_symlink(dir / "elsewhere.png", dir / "voranex-002.png");  // a link to nothing
  fs::create_directories(dir / "voranex-003.png");
  // Opening a FIFO to write blocks until a reader comes, so a save that tried it would hang here.
  ASSERT_EQ(::mkfifo((dir / "voranex-004.png").c_str(), 0644), 0);
  fs::create_symlink("/dev/null", dir / "voranex-005.png");
  EXPECT_EQ(saveScreenshot(screen, dir, problem), dir / "voranex-006.png") << problem;
  EXPECT_FALSE(fs::exists(dir / "elsewhere.png"));
  EXPECT_TRUE(fs::is_symlink(dir / "voranex-002.png"));
  EXPECT_TRUE(fs::is_fifo(dir / "voranex-004.png"));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_EQ(saveScreenshot(screen, dir, problem), dir / "voranex-007.png") << problem;
}

TEST_F(ScreenshotFile, SavesThePictureAsTheScreenHoldsIt) {
  Screen screen;
  std::string problem;
  std::ofstream(dir / "voranex-001.png") << "kept";
  EXPECT_EQ(saveScreenshot(screen, dir, problem), dir / "voranex-002.png") << problem;
  EXPECT_EQ(pngSize(dir / "voranex-002.png"), (std::pair{320, 200}));
  screen.setTextMode(80);
  EXPECT_EQ(saveScreenshot(screen, dir, problem), dir / "voranex-003.png") << problem;
  EXPECT_EQ(pngSize(dir / "voranex-003.png"), (std::pair{640, 200}));
  // The pixels' aspect on a 4:3 screen: 5:6 in graphics mode, 5:12 in text.
  using Ppu = std::pair<std::uint32_t, std::uint32_t>;
  // 320 / 6 to 200 / 5 is 53.3 to 40, which is 4:3; 640 / 12 gives the same width for text.
  EXPECT_EQ(test::readPngFacts(dir / "voranex-002.png")->pixelsPerUnit, (Ppu{6, 5}));
  EXPECT_EQ(test::readPngFacts(dir / "voranex-003.png")->pixelsPerUnit, (Ppu{12, 5}));
  std::ifstream kept(dir / "voranex-001.png");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "kept");
}

TEST_F(ScreenshotFile, AShotThatDoesNotFitIsToldAndLeavesNothing) {
  // A file size limit stands in for a full disk: the writes fail alike.
  const auto ignored = std::signal(SIGXFSZ, SIG_IGN);
  rlimit before{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
  rlimit small = before;
  // Only the soft limit drops, so the old value can be restored without privileges. With SIGXFSZ
  // ignored, a write past 100 bytes returns an error instead of ending the process.
  small.rlim_cur = 100;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  Screen screen;
  std::string problem;
  // The result is kept and checked after the limit and the signal are restored, since both hold
  // for the whole process.
  const auto saved = saveScreenshot(screen, dir, problem);
  ::setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, ignored);
  EXPECT_FALSE(saved);
  EXPECT_EQ(problem, (dir / "voranex-001.png").string() + " cannot be written: File too large");
  EXPECT_FALSE(fs::exists(dir / "voranex-001.png"));
}

TEST_F(ScreenshotFile, AFolderThatCannotBeWrittenGivesTheReason) {
  Screen screen;
  std::string problem;
  EXPECT_FALSE(saveScreenshot(screen, dir / "missing" / "folder", problem));
  EXPECT_NE(problem.find("voranex-001.png"), std::string::npos) << problem;
}

}  // namespace
}  // namespace vx
