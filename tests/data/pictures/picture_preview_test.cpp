// picture_preview shows a picture file or a headless shot's display memory,
// whole at 4:3 or a part of it enlarged.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "tests/support/png_chunks.h"
#include "tests/support/run_command.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

// Runs the picture_preview program as a separate command and judges it by its exit status, its
// printed output and the PNG it leaves behind. One test first has the game itself make a headless
// shot and then checks the image sizes for the whole picture and for crops; the other feeds in bad
// arguments and unreadable files. Both work in a scratch folder that is emptied before and removed
// after each test.
class PicturePreviewTest : public testing::Test {
 protected:
  void SetUp() override {
    // The name holds only the process id. Tests in one process run one after another, and SetUp
    // clears what the previous one left.
    dir = fs::temp_directory_path() / ("voranex-preview-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  test::CommandResult preview(const std::string& arguments) {
    // Arguments are joined as plain text without quoting, and a path with a space in it would fall
    // apart into two.
    return test::runCommand(std::string(PICTURE_PREVIEW) + " " + arguments);
  }

  fs::path dir;
};

TEST_F(PicturePreviewTest, AHeadlessShotIsShownWholeOrCroppedAndEnlarged) {
  std::ofstream(dir / "script.txt") << "line\nline ACE\nline 5\nline n\nshot deck\n";
  const auto run =
      test::runCommand(std::string(VORANEX_PROGRAM) + " --headless --script " + (dir / "script.txt").string() +
                       " --dir " + dir.string() + " --out " + dir.string() + " --data " + VORANEX_BUILD_DATA_DIR);
  ASSERT_EQ(run.status, 0) << run.output;
  const std::string shot = (dir / "deck.bin").string();
  struct Case {
    std::string options;
    std::uint32_t width, height;
  };
  // Crop corners are inclusive: 150 to 170 is 21 columns and 80 to 90 is 11 rows. At scale 1 a
  // pixel becomes 5 wide and 6 high, which gives the 4:3 shape, and scale 4 makes that 20 by 24,
  // or 420 by 264 in all.
  const Case cases[] = {
      {"", 960, 720},
      {"--crop 150 80 170 90 4", 21 * 20, 11 * 24},
      {"--crop 0 0 319 199 1", 320 * 5, 200 * 6},
  };
  for (const Case& c : cases) {
    const auto out = dir / "out.png";
    // Without this, the image of the previous case could pass for the output of a run that wrote
    // nothing.
    fs::remove(out);
    const auto result = preview(shot + " " + out.string() + " " + c.options);
    ASSERT_EQ(result.status, 0) << c.options << ": " << result.output;
    const auto facts = test::readPngFacts(out);
    ASSERT_TRUE(facts) << c.options;
    EXPECT_EQ(facts->width, c.width) << c.options;
    EXPECT_EQ(facts->height, c.height) << c.options;
  }
}

TEST_F(PicturePreviewTest, WrongArgumentsAreToldAndDrawNothing) {
  const std::string cockpit = std::string(VORANEX_BUILD_DATA_DIR) + "/COCKPIT.";
  const std::string out = (dir / "out.png").string();
  struct Case {
    std::string arguments;
    int status;
    std::string told;
  };
  // Status 2 stands for a faulty command line, such as reversed corners, column 320 or scale 9,
  // and status 1 for a file that is missing or is no picture.
  const Case cases[] = {
      {cockpit, 2, "usage"},
      {cockpit + " " + out + " --crop 10 10 5 5 1", 2, "--crop takes"},
      {cockpit + " " + out + " --crop 0 0 320 10 1", 2, "--crop takes"},
      {cockpit + " " + out + " --crop 0 0 10 10 9", 2, "--crop takes"},
      {cockpit + " " + out + " --crop 0 0 10 x 1", 2, "--crop takes"},
      {cockpit + " " + out + " --start", 2, "unknown option --start"},
      {(dir / "missing").string() + " " + out, 1, "missing"},
      {(dir / "script.txt").string() + " " + out, 1, "script.txt"},
  };
  std::ofstream(dir / "script.txt") << "not a picture\n";
  for (const Case& c : cases) {
    const auto result = preview(c.arguments);
    EXPECT_EQ(result.status, c.status) << c.arguments << ": " << result.output;
    EXPECT_NE(result.output.find(c.told), std::string::npos) << c.arguments << ": " << result.output;
    // No case removes the file, so one written by mistake also fails the cases after it.
    EXPECT_FALSE(fs::exists(out)) << c.arguments;
  }
}

}  // namespace
}  // namespace vx
