// What the program says about itself, run: --help, --version and the manual
// page the build makes from the same text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include <unistd.h>

#include "backends/common/settings_declaration.h"
#include "tests/support/run_command.h"

namespace vx {
namespace {

namespace fs = std::filesystem;
using test::CommandResult;

CommandResult run(const std::string& arguments) {
  return test::runCommand(std::string(VORANEX_PROGRAM) + " " + arguments);
}

// The key lines the help must hold: the keys, then what they do.
const std::vector<std::pair<std::string, std::string>> kKeyLines = {
    {"8 / 2", "stick forward (dive) / back (climb)"},
    {"9 / 3", "throttle up / down"},
    {"L", "fire the steam catapult"},
    {"Z / X", "fire a left / right wing sidewinder"},
    {"Q", "quit the flight"},
#ifdef VORANEX_WITH_WINDOW
    {"Alt+Enter or F11", "fullscreen on / off"},
    {"Pause or F10", "pause the game / go on"},
    {"F12", "screenshot"},
    {"Ctrl+C", "end the program"},
#endif
};

TEST(ProgramHelp, HelpListsTheOptionsTheGamesKeysAndTheWindowsKeys) {
  const CommandResult help = run("--help");
  EXPECT_EQ(help.status, 0);
  for (const auto& [keys, action] : kKeyLines) {
    const std::regex line("\n  " + std::regex_replace(keys, std::regex(R"([+/.()])"), R"(\$&)") + " +" +
                          std::regex_replace(action, std::regex(R"([+/.()])"), R"(\$&)"));
    EXPECT_TRUE(std::regex_search(help.output, line)) << keys << " / " << action << " not in:\n" << help.output;
  }
  for (const char* option :
       {"--headless", "--script", "--pace", "--fullscreen", "--integer-scale", "--period-keyboard", "--version"})
    EXPECT_NE(help.output.find(option), std::string::npos) << option;
  EXPECT_EQ(help.output.find("--manual-page"), std::string::npos) << "the build's own option is shown";
}

TEST(ProgramHelp, VersionIsOneLine) {
  const CommandResult version = run("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_TRUE(std::regex_match(version.output, std::regex("voranex [0-9]+\\.[0-9]+(\\.[0-9]+)?\n"))) << version.output;
}

TEST(ProgramHelp, TheManualPageHoldsWhatTheHelpSays) {
  const fs::path page = fs::temp_directory_path() / ("voranex-manual-" + std::to_string(::getpid()) + ".6");
  ASSERT_EQ(run("--manual-page " + page.string()).status, 0);
  std::ifstream in(page);
  const std::string manual{std::istreambuf_iterator<char>(in), {}};
  fs::remove(page);
  EXPECT_TRUE(manual.starts_with(".TH VORANEX 6 ")) << manual.substr(0, 80);
  // Every option of --help, minus signs as troff wants them.
  const std::string help = run("--help").output;
  std::set<std::string> options;
  const std::regex option(R"(\n  (-h,)?(--[a-z-]+))");
  for (auto it = std::sregex_iterator(help.begin(), help.end(), option); it != std::sregex_iterator(); ++it)
    options.insert((*it)[2]);
  EXPECT_GE(options.size(), 10u);
  for (const auto& name : options) {
    const std::string inRoff = std::regex_replace(name, std::regex("-"), "\\-");
    EXPECT_NE(manual.find(inRoff), std::string::npos) << name;
  }
  for (const auto& [keys, action] : kKeyLines) {
    EXPECT_NE(manual.find(".B " + keys + "\n" + action), std::string::npos) << keys;
  }
  // No line a troff request by accident.
  EXPECT_EQ(manual.find("\n'"), std::string::npos);
  // The files a player meets, each under FILES and named in italics: the
  // flight manual in the data folder an install makes, the pilot record.
  const auto files = manual.find("\n.SH FILES\n");
  ASSERT_NE(files, std::string::npos);
  const auto next = manual.find("\n.SH ", files + 1);
  const std::string section = manual.substr(files, next == std::string::npos ? std::string::npos : next - files);
  std::smatch manualFile;
  ASSERT_TRUE(std::regex_search(section, manualFile, std::regex(R"(\n\.I (/\S+)/VORANEX\.DOC\n)"))) << section;
  const std::string dataFolder = manualFile[1];
  EXPECT_TRUE(dataFolder.ends_with("/games/voranex")) << dataFolder;
  EXPECT_NE(section.find("\n.I " + dataFolder + "\n"), std::string::npos) << "the data folder, in:\n" << section;
  EXPECT_NE(section.find("\n.I PLAYER.DAT\n"), std::string::npos) << section;
  EXPECT_NE(section.find("share/voranex beside the program in a build"), std::string::npos);
  // The settings file names every setting the file holds.
  for (const SettingDeclaration& setting : kSettings)
    EXPECT_NE(section.find(std::string(" ") + setting.called + ","), std::string::npos) << setting.key;
  EXPECT_TRUE(fs::is_regular_file(fs::path(VORANEX_BUILD_DATA_DIR) / "VORANEX.DOC")) << "the build's copy";
}

}  // namespace
}  // namespace vx
