// Where a run keeps the player's files, and where the settings are.
#include "app/player_home.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "tests/support/file_text.h"
#include "tests/support/run_command.h"
#include "tests/support/test_folder.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

// Answers from a map as getenv would: null for a name that is not there, the text otherwise, so
// set-but-empty stays different from unset. The lambda owns the map, and the pointers it gives
// last only as long as it does. The process's real environment plays no part.
Environment environmentOf(std::map<std::string, std::string> variables) {
  return [variables = std::move(variables)](const char* name) -> const char* {
    const auto it = variables.find(name);
    return it == variables.end() ? nullptr : it->second.c_str();
  };
}

TEST(PlayerHome, TheXdgFoldersOrTheirFallbacksUnderHome) {
  struct Case {
    std::map<std::string, std::string> variables;
    // No value means there is no place for it, as when neither the XDG variable nor HOME helps.
    std::optional<fs::path> data, settings;
  };
  // The two answers are found apart from each other: XDG_DATA_HOME alone gives a data folder but
  // no settings file. An empty HOME counts as none, or the result would be a path straight under
  // the root.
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
    // The flags come in the order dirGiven, headless, installed, which is also the order a failure
    // prints them in.
    HomeQuestion question;
    bool home;
  };
  // The first row is the one that goes to the data home; each of the others changes a single flag
  // of it, so every condition is shown to matter by itself.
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
  // Only the folders are made. No program file is put in them, so the answer must come from the
  // path and not from the file.
  const fs::path tree = fs::temp_directory_path() / ("voranex-tree-" + std::to_string(::getpid()));
  fs::create_directories(tree / "build" / "bin");
  fs::create_directories(tree / "build-other" / "bin");
  struct Case {
    fs::path program;
    bool inTree;
  };
  // "build-other" begins with the same letters as "build", so comparing the paths as plain text
  // would wrongly count it in. The last row passes through the build folder and out again by "..",
  // and has to be judged by where it ends.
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
  // No value means success. Neither the root nor "share" exists yet, so the parents have to be
  // made as well.
  EXPECT_EQ(makePlayerFolder(home), std::nullopt);
  EXPECT_TRUE(fs::is_directory(home));
  // Read, write and search for the owner and nothing for anyone else, mode 0700. The mask leaves
  // out the set-id and sticky bits, which a folder may inherit from its parent.
  EXPECT_EQ(fs::status(home).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_EQ(makePlayerFolder(home), std::nullopt) << "there already";
  std::ofstream(root / "plain") << "x";
  const auto told = makePlayerFolder(root / "plain");
  ASSERT_TRUE(told);
  EXPECT_NE(told->find("is not a folder"), std::string::npos) << *told;
  // Here the file stands where a parent folder should be; the exact wording for that is checked in
  // the fixture's tests below.
  EXPECT_TRUE(makePlayerFolder(root / "plain" / "voranex").has_value());
  fs::remove_all(root);
}

TEST(PlayerHome, WhatTheEnvironmentLeavesOutOrHasWrongIsToldForWhatTheRunUses) {
  struct Case {
    std::map<std::string, std::string> variables;
    HomeQuestion question;
    std::vector<std::string> notes;
  };
  // Named once, since the same variables give different notes by the kind of run: a note is due
  // only for a place that run would use.
  const HomeQuestion installedWindow{false, false, true}, buildTreeWindow{false, false, false},
      headless{false, true, true}, dirGiven{true, false, true};
  // The notes are compared in order, the player's files before the settings. An empty variable is
  // passed over silently, a relative one is told, with the place used instead. Where HOME cannot
  // help either, one note gives both reasons.
  const Case cases[] = {
      {{{"HOME", "/home/ace"}}, installedWindow, {}},
      {{{"HOME", "/home/ace"}, {"XDG_DATA_HOME", ""}, {"XDG_CONFIG_HOME", ""}}, installedWindow, {}},
      {{{"HOME", "/home/ace"}, {"XDG_DATA_HOME", "data"}, {"XDG_CONFIG_HOME", "./conf"}},
       installedWindow,
       {"XDG_DATA_HOME is passed over (data is not an absolute path): the player's files go to "
        "/home/ace/.local/share/voranex",
        "XDG_CONFIG_HOME is passed over (./conf is not an absolute path): the settings are kept in "
        "/home/ace/.config/voranex/voranex.conf"}},
      {{},
       installedWindow,
       {"the player's files stay in the current folder: neither XDG_DATA_HOME nor HOME is set",
        "the settings are not kept: neither XDG_CONFIG_HOME nor HOME is set"}},
      {{{"HOME", ""}, {"XDG_DATA_HOME", "/data"}, {"XDG_CONFIG_HOME", "conf"}},
       installedWindow,
       {"the settings are not kept: XDG_CONFIG_HOME is passed over (conf is not an absolute path) and HOME is "
        "not set"}},
      // The data home is not used: only the settings are told.
      {{{"XDG_DATA_HOME", "data"}},
       buildTreeWindow,
       {"the settings are not kept: neither XDG_CONFIG_HOME nor HOME is set"}},
      {{{"XDG_DATA_HOME", "data"}}, dirGiven, {"the settings are not kept: neither XDG_CONFIG_HOME nor HOME is set"}},
      // A headless run uses neither.
      {{{"XDG_DATA_HOME", "data"}, {"XDG_CONFIG_HOME", "conf"}}, headless, {}},
  };
  for (const Case& c : cases) {
    std::string variables;
    for (const auto& [name, value] : c.variables) variables += name + "=" + value + " ";
    EXPECT_EQ(homeNotes(c.question, environmentOf(c.variables)), c.notes) << variables;
  }
}

class PlayerFolderTest : public ::testing::Test {
 protected:
  test::TestFolder scratch{"folder"};
  // Declared after scratch because it is bound to that object's path, and members are initialised
  // in the order they are declared.
  const fs::path& root = scratch.path();
};

TEST_F(PlayerFolderTest, WhatStandsInTheWayOfTheFolderIsNamed) {
  std::ofstream(root / "plain") << "x";
  // A link can be made to a target that does not exist, which is what this test needs.
  fs::create_symlink(root / "nowhere", root / "dangling");
  fs::create_symlink(root / "plain", root / "to-plain");
  // A link to itself: following it never ends, and the system gives up with an error of its own,
  // whose text the message repeats.
  fs::create_symlink(root / "loop", root / "loop");
  fs::create_directories(root / "real");
  fs::create_symlink(root / "real", root / "to-real");
  struct Case {
    fs::path folder;
    std::optional<std::string> told;
  };
  // The message names the part of the path that is in the way, not the folder asked for: for
  // plain/share/voranex it is plain. With a link, the link's own name is told, as that is the one
  // the player can find in the settings of the environment.
  const Case cases[] = {
      // $XDG_DATA_HOME a link to nothing: the link is named, not "File exists".
      {root / "dangling" / "voranex",
       (root / "dangling").string() + " is a link to nothing (" + (root / "nowhere").string() + " is not there)"},
      {root / "dangling",
       (root / "dangling").string() + " is a link to nothing (" + (root / "nowhere").string() + " is not there)"},
      {root / "plain", (root / "plain").string() + " is not a folder"},
      {root / "plain" / "share" / "voranex", (root / "plain").string() + " is not a folder"},
      {root / "to-plain" / "voranex", (root / "to-plain").string() + " is not a folder"},
      {root / "loop" / "voranex",
       (root / "loop").string() + " is a link that cannot be followed: Too many levels of symbolic links"},
      // A link to a folder is as good as the folder.
      {root / "to-real" / "voranex", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(makePlayerFolder(c.folder), c.told) << c.folder;
  // Made through the link to-real in the last row, so it has to appear in the folder the link
  // leads to.
  EXPECT_TRUE(fs::is_directory(root / "real" / "voranex"));
  // Following the dangling link must not create its target.
  EXPECT_FALSE(fs::exists(root / "nowhere"));
}

TEST_F(PlayerFolderTest, AFolderThatMayNotBeWrittenIntoGivesTheSystemsReason) {
  // Permission bits do not hold root back, so the refusal expected below would not come.
  if (::geteuid() == 0) GTEST_SKIP() << "root may write into any folder";
  fs::create_directories(root / "locked");
  // Mode 0500: the folder can be entered and listed, but nothing can be made in it.
  fs::permissions(root / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(makePlayerFolder(root / "locked" / "voranex"),
            (root / "locked" / "voranex").string() + " cannot be made: Permission denied");
}

// The program as installed (away from its build tree) says it on its
// standard error before anything else, and goes on in the current folder.
TEST_F(PlayerFolderTest, TheInstalledProgramTellsEachOnceAndKeepsToTheCurrentFolder) {
  const fs::path program = root / "games" / "voranex";
  fs::create_directories(program.parent_path());
  std::error_code notLinked;
  // A hard link is a second name for the same file, with no data copied. It cannot cross file
  // systems, so a temporary folder on another one gets a copy instead.
  fs::create_hard_link(VORANEX_PROGRAM, program, notLinked);
  if (notLinked) fs::copy_file(VORANEX_PROGRAM, program);
  fs::create_directories(root / "run");
  fs::create_directories(root / "home");
  std::ofstream(root / "plain") << "x";
  fs::create_symlink(root / "nowhere", root / "dangling");
  const std::string home = (root / "home").string();
  struct Case {
    // Pasted into the env command below ahead of WAYLAND_DISPLAY, because env takes its options,
    // such as "-u HOME", only before the first assignment.
    std::string environment;
    std::vector<std::string> told;
  };
  // Where HOME is set the settings have a place, so those rows expect a single note about the
  // player's files. With HOME taken away both notes are due.
  const Case cases[] = {
      {"HOME=" + home + " XDG_DATA_HOME=" + (root / "dangling").string(),
       {(root / "dangling").string() + " is a link to nothing (" + (root / "nowhere").string() +
        " is not there); the player's files stay in the current folder"}},
      {"HOME=" + home + " XDG_DATA_HOME=" + (root / "plain" / "data").string(),
       {(root / "plain").string() + " is not a folder; the player's files stay in the current folder"}},
      {"-u HOME",
       {"the player's files stay in the current folder: neither XDG_DATA_HOME nor HOME is set",
        "the settings are not kept: neither XDG_CONFIG_HOME nor HOME is set"}},
      {"HOME=" + home + " XDG_DATA_HOME=share XDG_CONFIG_HOME=" + home,
       {"XDG_DATA_HOME is passed over (share is not an absolute path): the player's files go to " + home +
        "/.local/share/voranex"}},
  };
  for (const Case& c : cases) {
    // No display: the window cannot open, after the home is found.
    const auto ran = test::runCommand(
        "cd " + (root / "run").string() + " && env -u DISPLAY -u SDL_VIDEODRIVER -u XDG_DATA_HOME -u XDG_CONFIG_HOME " +
        c.environment + " WAYLAND_DISPLAY=no-such-display " + program.string() + " --no-record");
    EXPECT_EQ(ran.status, 1) << ran.output;
    // Keeps the lines that begin with the program's name and cuts off that prefix, nine characters
    // with the colon and the space.
    std::vector<std::string> told;
    std::istringstream lines(ran.output);
    for (std::string line; std::getline(lines, line);)
      if (line.rfind("voranex: ", 0) == 0) told.push_back(line.substr(9));
    // Must come before the resize, which would fill a list that is too short with empty strings.
    // Lines after the expected ones, such as the window's failure, are cut off, so the notes about
    // the home have to come first.
    ASSERT_GE(told.size(), c.told.size()) << ran.output;
    told.resize(c.told.size());
    EXPECT_EQ(told, c.told) << c.environment;
  }
  EXPECT_TRUE(fs::is_empty(root / "run")) << "nothing written where it could not go";
  EXPECT_FALSE(fs::exists(root / "nowhere"));
  // The last row is the one that makes this folder. The first two have the same HOME, but an
  // absolute XDG_DATA_HOME that cannot be used sends the run to the current folder, not to this
  // fallback.
  EXPECT_TRUE(fs::is_directory(root / "home" / ".local" / "share" / "voranex")) << "the relative one passed over";
}

}  // namespace
}  // namespace vx
