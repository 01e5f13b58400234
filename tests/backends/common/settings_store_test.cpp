// Why the settings cannot be saved, told once: the folder that cannot be
// made, not the file that then cannot be written in it.
#include "backends/common/settings_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "tests/support/test_folder.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

class SettingsStoreFolderTest : public ::testing::Test {
 protected:
  test::TestFolder scratch{"settings-folder"};
  const fs::path& root = scratch.path();

  // What saving a setting twice tells when the file is `file`.
  std::vector<std::string> toldOnSaving(const fs::path& file) {
    std::vector<std::string> told;
    SettingsStore store(file, [&](const std::string& message) { told.push_back(message); });
    PlayerSettings changed = store.saved();
    changed.volume = 3;
    store.save(changed, SettingName::Volume);
    changed.volume = 4;
    store.save(changed, SettingName::Volume);
    return told;
  }
};

TEST_F(SettingsStoreFolderTest, AFolderThatCannotBeMadeIsTheCauseToldOnce) {
  std::ofstream(root / "plain") << "x";
  const fs::path folder = root / "plain" / "voranex";
  EXPECT_EQ(toldOnSaving(folder / "voranex.conf"),
            std::vector<std::string>{"the settings cannot be saved: " + folder.string() +
                                     " cannot be made: Not a directory"});
  // The folder made, the file saved: nothing to tell.
  EXPECT_EQ(toldOnSaving(root / "made" / "voranex" / "voranex.conf"), std::vector<std::string>{});
  EXPECT_TRUE(fs::is_regular_file(root / "made" / "voranex" / "voranex.conf"));
}

TEST_F(SettingsStoreFolderTest, AFolderThatMayNotBeWrittenIntoGivesTheSystemsReason) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write into any folder";
  fs::create_directories(root / "locked");
  fs::permissions(root / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  const fs::path folder = root / "locked" / "voranex";
  EXPECT_EQ(toldOnSaving(folder / "voranex.conf"),
            std::vector<std::string>{"the settings cannot be saved: " + folder.string() +
                                     " cannot be made: Permission denied"});
}

}  // namespace
}  // namespace vx
