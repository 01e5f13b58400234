// Where a run keeps the player's files, and where the settings are.
#include "app/player_home.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include <unistd.h>

namespace vx {
namespace {

namespace fs = std::filesystem;

// The map moves into the returned function, so a pointer it gives out stays good only while that
// function lives. A variable that is not in the map gives null, as getenv does, while one set to
// nothing gives an empty string; the cases below need the two told apart.
Environment environmentOf(std::map<std::string, std::string> variables) {
  return [variables = std::move(variables)](const char* name) -> const char* {
    const auto it = variables.find(name);
    return it == variables.end() ? nullptr : it->second.c_str();
  };
}

TEST(PlayerHome, TheXdgFoldersOrTheirFallbacksUnderHome) {
  struct Case {
    std::map<std::string, std::string> variables;
    // No value means that no path can be named: with XDG_DATA_HOME alone the data folder is known,
    // but the settings have neither XDG_CONFIG_HOME nor HOME to go by.
    std::optional<fs::path> data, settings;
  };
  const Case cases[] = {
      {{{"HOME", "/home/ace"}}, "/home/ace/.local/share/voranex", "/home/ace/.config/voranex/voranex.conf"},
      {{{"HOME", "/home/ace"}, {"XDG_DATA_HOME", "/data"}, {"XDG_CONFIG_HOME", "/conf"}},
       "/data/voranex",
       "/conf/voranex/voranex.conf"},
      // Empty or relative: passed over, as the XDG rules say.
      {{{"HOME", "/home/ace"}, {"XDG_DATA_HOME", ""}, {"XDG_CONFIG_HOME", "relative/conf"}},
       "/home/ace/.local/share/voranex",
       "/home/ace/.config/voranex/voranex.conf"},
      {{{"XDG_DATA_HOME", "/data"}}, "/data/voranex", std::nullopt},
      {{}, std::nullopt, std::nullopt},
      {{{"HOME", ""}}, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    const Environment environment = environmentOf(c.variables);
    EXPECT_EQ(playerDataHome(environment), c.data);
    EXPECT_EQ(settingsFilePath(environment), c.settings);
  }
}

TEST(PlayerHome, OnlyAnInstalledWindowRunWithoutDirGoesToTheDataHome) {
  const Environment environment = environmentOf({{"HOME", "/home/ace"}});
  struct Case {
    // In the order of the braces below: whether --dir was given, whether the run is headless,
    // whether the program is installed.
    HomeQuestion question;
    bool home;
  };
  const Case cases[] = {
      {{false, false, true}, true},    // installed, the window, no --dir
      {{true, false, true}, false},    // --dir says where
      {{false, true, true}, false},    // a headless run keeps its folder
      {{false, false, false}, false},  // from the build tree (tools/play.sh)
  };
  for (const Case& c : cases) {
    const auto folder = playerFolder(c.question, environment);
    EXPECT_EQ(folder.has_value(), c.home) << c.question.dirGiven << c.question.headless << c.question.installed;
    if (folder) {
      EXPECT_EQ(*folder, fs::path("/home/ace/.local/share/voranex"));
    }
  }
}

TEST(PlayerHome, TheBuildTreeIsRecognisedByWhereTheProgramLies) {
  const fs::path tree = fs::temp_directory_path() / ("voranex-tree-" + std::to_string(::getpid()));
  fs::create_directories(tree / "build" / "bin");
  // Begins with the same letters as build, so a comparison of the paths as plain text would take
  // it for the build tree.
  fs::create_directories(tree / "build-other" / "bin");
  struct Case {
    fs::path program;
    bool inTree;
  };
  // Only the folders exist, not the programs. The last path starts inside build and leaves it
  // through .., so the answer has to come from the resolved path.
  for (const Case& c : {Case{tree / "build" / "bin" / "voranex", true}, Case{tree / "build" / "voranex", true},
                        Case{tree / "build-other" / "bin" / "voranex", false}, Case{"/usr/games/voranex", false},
                        Case{tree / "build" / ".." / "build-other" / "bin" / "voranex", false}})
    EXPECT_EQ(runsFromBuildTree(c.program, tree / "build"), c.inTree) << c.program;
  fs::remove_all(tree);
}

TEST(PlayerHome, TheFolderIsMadeOnTheFirstRunPrivateAndAFileInTheWayIsTold) {
  const fs::path root = fs::temp_directory_path() / ("voranex-home-" + std::to_string(::getpid()));
  fs::remove_all(root);
  const fs::path home = root / "share" / "voranex";
  EXPECT_EQ(makePlayerFolder(home), std::nullopt);
  EXPECT_TRUE(fs::is_directory(home));
  // Masked to the nine read, write and search bits; owner_all means that group and others have
  // none.
  EXPECT_EQ(fs::status(home).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_EQ(makePlayerFolder(home), std::nullopt) << "there already";
  // The temporary stream closes at the end of the statement, so the file is on disk for the next
  // call.
  std::ofstream(root / "plain") << "x";
  const auto told = makePlayerFolder(root / "plain");
  ASSERT_TRUE(told);
  EXPECT_NE(told->find("is not a folder"), std::string::npos) << *told;
  // Here the file stands where a parent folder should be, which must be told as well.
  EXPECT_TRUE(makePlayerFolder(root / "plain" / "voranex").has_value());
  fs::remove_all(root);
}

}  // namespace
}  // namespace vx
