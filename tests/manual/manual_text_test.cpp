// The flight manual as a file: plain text the width of a period screen, the
// same bytes in the built data as in the source, where the game's own
// instructions send the player; and its crash reports quoted one for one.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>

#include "tests/manual/manual_flight.h"
#include "tests/manual/manual_text.h"
#include "tests/support/run_command.h"

namespace vx {
namespace {

namespace fs = std::filesystem;
using test::ManualText;

TEST(ManualText, IsPlainTextOfAtMostEightyColumns) {
  const ManualText manual;
  ASSERT_FALSE(manual.raw().empty()) << test::manualSource();
  EXPECT_EQ(manual.raw().back(), '\n');
  const auto lines = manual.lines();
  EXPECT_GT(lines.size(), 100u) << "a manual, not a note";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_LE(lines[i].size(), 80u) << "line " << i + 1;
    for (const char c : lines[i]) {
      EXPECT_TRUE(c >= 0x20 && c < 0x7F) << "line " << i + 1 << ": byte " << int{static_cast<unsigned char>(c)};
    }
    if (!lines[i].empty()) {
      EXPECT_NE(lines[i].back(), ' ') << "line " << i + 1 << " ends in a blank";
    }
  }
}

// The game's instructions end with "See VORANEX.DOC": the file is there in
// the data folder the game reads its pictures from, as the source has it.
TEST(ManualText, TheInstructionsPointToTheManualBesideTheData) {
  test::PilotRun run;
  ASSERT_EQ(run.run("line I\nprompt\nshot instructions\nline\nline 5\nline n\n"), 0);
  bool pointed = false;
  for (const auto& row : run.shotText("instructions")) pointed |= row.find("See VORANEX.DOC") != std::string::npos;
  EXPECT_TRUE(pointed);
  const fs::path built = fs::path(VORANEX_BUILD_DATA_DIR) / "VORANEX.DOC";
  ASSERT_TRUE(fs::is_regular_file(built));
  EXPECT_TRUE(fs::is_regular_file(fs::path(VORANEX_BUILD_DATA_DIR) / "COCKPIT.")) << "beside the pictures";
  EXPECT_EQ(test::readWhole(built), ManualText().raw());
}

// Chapter 10 quotes the crash reports; each one is checked against a flight
// (manual_crash_test.cpp), and there are no others.
TEST(ManualText, QuotesSixCrashReportsAndNoOthers) {
  const std::string reports = ManualText().chapter(10);
  std::set<std::string> quoted;
  const std::regex quote("\"([^\"]+)\"");
  for (auto it = std::sregex_iterator(reports.begin(), reports.end(), quote); it != std::sregex_iterator(); ++it)
    quoted.insert((*it)[1]);
  EXPECT_EQ(quoted.size(), 6u);
}

// The sectors the manual draws are the map files the game is supplied with.
TEST(ManualText, TheSixSectorsAreTheMapFiles) {
  const auto figures = ManualText().prose();
  std::smatch grid;
  ASSERT_TRUE(std::regex_search(
      figures, grid, std::regex(R"(([NS][WCE]) ([NS][WCE]) ([NS][WCE]) ([NS][WCE]) ([NS][WCE]) ([NS][WCE]))")));
  std::set<std::string> sectors;
  for (std::size_t i = 1; i < grid.size(); ++i) {
    sectors.insert(grid[i]);
    EXPECT_TRUE(fs::is_regular_file(fs::path(VORANEX_BUILD_DATA_DIR) / grid[i].str())) << grid[i];
  }
  EXPECT_EQ(sectors.size(), 6u);
  EXPECT_EQ(std::string(grid[1]) + grid[2].str() + grid[3].str(), "NWNCNE") << "north above, west on the left";
}

// The README's short account of how to fly gives the manual's figures.
TEST(ManualText, TheReadmesSummaryGivesTheManualsFigures) {
  const ManualText manual;
  const std::string readme =
      std::regex_replace(test::readWhole(fs::path(VORANEX_SOURCE_DIR) / "README.md"), std::regex(R"(\s+)"), " ");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(readme, m, std::regex(R"(open the throttle (\d+) to (\d+) steps)")));
  EXPECT_EQ(std::stod(m[1]), manual.figure(R"(open up between (\d+) and \d+ steps)"));
  EXPECT_EQ(std::stod(m[2]), manual.figure(R"(open up between \d+ and (\d+) steps)"));
  ASSERT_TRUE(std::regex_search(readme, m, std::regex(R"((\d+) steps or fewer and the aircraft goes into the sea)")));
  EXPECT_EQ(std::stod(m[1]) + 1, manual.figure(R"(at least (\d+) steps of throttle)"));
  ASSERT_TRUE(std::regex_search(readme, m, std::regex(R"(the (\d+)th step blows the engines up on the deck)")));
  EXPECT_EQ(std::stod(m[1]), manual.figure(R"(the (\d+)th step blows the engines up on the deck)"));
  ASSERT_TRUE(std::regex_search(readme, m, std::regex(R"(with the nose at most (\d+) rows below level)")));
  EXPECT_EQ(std::stod(m[1]), manual.figure(R"(the horizon may stand at most (\d+) rows of the screen)"));
  ASSERT_TRUE(std::regex_search(readme, m, std::regex(R"(open the throttle at least (\d+) steps first)")));
  EXPECT_EQ(std::stod(m[1]), manual.figure(R"(at least (\d+) steps of throttle)")) << "the key table";
  const std::string help = test::runCommand(std::string(VORANEX_PROGRAM) + " --help").output;
  ASSERT_TRUE(std::regex_search(help, m, std::regex(R"(open the throttle at least (\d+) steps first)"))) << help;
  EXPECT_EQ(std::stod(m[1]), manual.figure(R"(at least (\d+) steps of throttle)")) << "the help's key table";
}

// Figures the manual gives twice, or works out from others, agree; the
// flights check one of each pair (manual_crash_test.cpp, manual_flying_test.cpp).
TEST(ManualText, TheFiguresSaidTwiceAgree) {
  const ManualText manual;
  EXPECT_EQ(manual.whole(R"(The throttle opens (\d+) steps from idle to full)"),
            manual.whole(R"(You opened the throttle past full, (\d+) steps from idle)"));
  const auto tank = manual.figures(R"(A full tank lasts (\d+) minutes; in the (\d+)nd the tanks run dry)");
  EXPECT_EQ(tank[1], tank[0] + 1);
  EXPECT_EQ(tank[1], manual.figure(R"(The fuel needle went past E: (\d+) minutes since the last fill)"));
  EXPECT_EQ(manual.figure(R"(At touchdown the nose was down more than (\d+) rows)"),
            manual.figure(R"(the horizon may stand at most (\d+) rows of the screen)"));
  const auto window = manual.figures(R"(open up between (\d+) and (\d+) steps)");
  EXPECT_EQ(window[0], manual.figure(R"(at least (\d+) steps of throttle)"));
  EXPECT_EQ(window[1] + 1, manual.figure(R"(the (\d+)th step blows the engines up on the deck)"));
  const auto rank = manual.figures(R"(past (\d+) kills in all \((\d+) or more\))");
  EXPECT_EQ(rank[1], rank[0] + 1);
  // The enemy's time in passes and at the window's pace.
  const double perLevel = manual.figure(R"(The combat clock runs \(10 - level\) x (\d+) passes)");
  const auto passes = manual.figures(R"((\d+) passes at level 9, (\d+) at level 1)");
  EXPECT_EQ(passes[0], perLevel * 1);
  EXPECT_EQ(passes[1], perLevel * 9);
  const double pace = manual.figure(R"(the VORANEX window runs (\w+) passes a second)");
  EXPECT_EQ(manual.figure(R"(At the window's (\w+) passes a second)"), pace);
  EXPECT_EQ(manual.figure(R"(that is (\d+) seconds at level 9)"), passes[0] / pace);
  EXPECT_TRUE(manual.says("seven and a half minutes at level 1"));
  EXPECT_EQ(passes[1] / pace, 7.5 * 60);
  // The window's pace as the program has it.
  const test::CommandResult help = test::runCommand(std::string(VORANEX_PROGRAM) + " --help");
  std::smatch option;
  ASSERT_TRUE(std::regex_search(help.output, option, std::regex(R"(--pace [^\n]*=(\d+))"))) << help.output;
  EXPECT_EQ(std::stod(option[1]), pace);
}

}  // namespace
}  // namespace vx
