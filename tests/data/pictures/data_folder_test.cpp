// Where the program finds its pictures and maps: the current directory (--dir)
// first, then its data folder (beside it as bin/../share/voranex in the build
// tree, games/../share/games/voranex once installed, or the one --data names),
// so that it runs from any directory, in the build tree and once installed. A
// picture found nowhere is named with the places looked in.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "machine/picture_file.h"
#include "platform/files.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

class DataFolder : public testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("voranex-data-" + std::to_string(::getpid()) + "-" +
                                       testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "run" / "out");
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs `program` headless in dir/run until the title picture stands, and
  // keeps a shot of it.
  int runTitle(const std::string& program, const std::string& extra = "") {
    std::ofstream(dir / "script.txt") << "wait 1\nshot title\n";
    const std::string command = "cd " + (dir / "run").string() + " && " + program + " --headless --script " +
                                (dir / "script.txt").string() + " --dir . --out out " + extra + " 2>" +
                                (dir / "stderr.txt").string();
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string read(const fs::path& path) {
    std::string problem;
    return readWholeFile(path, &problem).value_or("");
  }
  // The picture on the screen when the shot was taken, as display memory.
  std::string titleShown() { return pictureData(dir / "run" / "out" / "title.bin"); }
  // The display memory a picture file holds, without its header.
  std::string pictureData(const fs::path& file) {
    const std::string bytes = read(file);
    return bytes.size() > 7 ? bytes.substr(7) : "";
  }

  fs::path dir;
};

TEST_F(DataFolder, TheProgramRunsFromAnEmptyDirectoryWithTheBuildsData) {
  ASSERT_EQ(runTitle(VORANEX_PROGRAM), 0) << read(dir / "stderr.txt");
  EXPECT_EQ(titleShown(), pictureData(fs::path(VORANEX_BUILD_DATA_DIR) / "INTRO."));
  EXPECT_EQ(read(dir / "stderr.txt"), "");
}

TEST_F(DataFolder, APictureInTheCurrentDirectoryComesFirst) {
  DisplayMemory own{};
  own.fill(0x55);  // every pixel colour 1
  std::ofstream(dir / "run" / "INTRO.", std::ios::binary) << encodePicture(own);
  ASSERT_EQ(runTitle(VORANEX_PROGRAM), 0) << read(dir / "stderr.txt");
  EXPECT_EQ(titleShown(), encodePicture(own).substr(7));
}

TEST_F(DataFolder, DataNamesAnotherFolder) {
  fs::create_directories(dir / "other");
  DisplayMemory other{};
  other.fill(0xAA);
  std::ofstream(dir / "other" / "INTRO.", std::ios::binary) << encodePicture(other);
  ASSERT_EQ(runTitle(VORANEX_PROGRAM, "--data " + (dir / "other").string()), 0) << read(dir / "stderr.txt");
  EXPECT_EQ(titleShown(), encodePicture(other).substr(7));
}

TEST_F(DataFolder, AMissingPictureStopsTheProgramNamedWithWhereItWasLookedFor) {
  EXPECT_EQ(runTitle(VORANEX_PROGRAM, "--data none"), 1);
  EXPECT_FALSE(fs::exists(dir / "run" / "out" / "title.bin"));
  const std::string said = read(dir / "stderr.txt");
  EXPECT_NE(said.find("INTRO."), std::string::npos) << said;
  EXPECT_NE(said.find("not found"), std::string::npos) << said;
  EXPECT_NE(said.find("looked in ."), std::string::npos) << said;
}

// Installed into another prefix than the configured one: the program in games/,
// its data in share/games/voranex, where it finds them; the menu entry names the
// program where it was installed.
TEST_F(DataFolder, TheInstalledProgramFindsItsInstalledData) {
  const fs::path prefix = dir / "installed";
  const std::string install = std::string(VORANEX_CMAKE_COMMAND) + " --install " + VORANEX_BINARY_DIR + " --prefix " +
                              prefix.string() + " >" + (dir / "install.txt").string() + " 2>&1";
  ASSERT_EQ(std::system(install.c_str()), 0) << read(dir / "install.txt");
  const fs::path data = prefix / "share" / "games" / "voranex";
  for (const char* name : {"INTRO.", "COCKPIT.", "NW", "NC", "NE", "SW", "SC", "SE"}) {
    EXPECT_EQ(read(data / name), read(fs::path(VORANEX_BUILD_DATA_DIR) / name)) << name;
  }
  EXPECT_FALSE(fs::exists(prefix / "bin")) << "a game belongs in games/";
  EXPECT_NE(read(prefix / "share" / "applications" / "voranex.desktop")
                .find("\nExec=" + (prefix / "games" / "voranex").string() + "\n"),
            std::string::npos);
  ASSERT_EQ(runTitle((prefix / "games" / "voranex").string()), 0) << read(dir / "stderr.txt");
  EXPECT_EQ(titleShown(), pictureData(data / "INTRO."));
  EXPECT_EQ(read(dir / "stderr.txt"), "");
}

}  // namespace
}  // namespace vx
