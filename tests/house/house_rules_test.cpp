// The rules of the house hold for the whole tree, and the checker catches a
// breach of each kind in a small tree of its own.
#include "tests/house/house_rules.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vx::house {
namespace {

std::string lines(const std::vector<std::string>& messages) {
  std::string out;
  for (const auto& m : messages) out += m + "\n";
  return out;
}

TEST(HouseRules, TheTreeKeepsTheIncludeTable) {
  const auto files = readCodeTree(VORANEX_SOURCE_DIR);
  ASSERT_GT(files.size(), 50u);
  EXPECT_EQ(lines(includeViolations(files)), "");
}

TEST(HouseRules, EveryCalledOperationsHeaderIsIncluded) {
  EXPECT_EQ(lines(undeclaredUses(readCodeTree(VORANEX_SOURCE_DIR))), "");
}

// The folders stand in layers: following "may include" from any folder never
// comes back to it.
TEST(HouseRules, TheIncludeTableHasNoLoop) {
  const auto& table = includeTable();
  enum class Mark { Unseen, Open, Done };
  std::map<std::string, Mark> marks;
  std::vector<std::string> path;
  std::string loop;
  std::function<void(const std::string&)> visit = [&](const std::string& folder) {
    marks[folder] = Mark::Open;
    path.push_back(folder);
    const auto rule = table.find(folder);
    if (rule != table.end())
      for (const auto& next : rule->second) {
        if (next == folder || !loop.empty()) continue;
        if (marks[next] == Mark::Open) {
          for (const auto& f : path) loop += f + " -> ";
          loop += next;
        } else if (marks[next] == Mark::Unseen) {
          visit(next);
        }
      }
    path.pop_back();
    marks[folder] = Mark::Done;
  };
  for (const auto& [folder, allowed] : table)
    if (marks[folder] == Mark::Unseen) visit(folder);
  EXPECT_EQ(loop, "");
}

TEST(HouseRules, TheMachineIncludesNothingButItself) {
  EXPECT_TRUE(includeTable().at("machine").empty());
  const auto found = includeViolations({{"machine/screen.cpp", "#include \"platform/files.h\"\n"}});
  EXPECT_EQ(found.size(), 1u) << lines(found);
}

TEST(HouseRules, RuleFoldersFollowTheLayout) {
  EXPECT_EQ(ruleFolder("backends/sdl/key_map.h"), "backends/sdl");
  EXPECT_EQ(ruleFolder("backends/web/js/page.h"), "backends/web");
  EXPECT_EQ(ruleFolder("machine/screen.h"), "machine");
  EXPECT_EQ(ruleFolder("platform/files.h"), "platform");
  EXPECT_EQ(ruleFolder("tools/video/make_video_tables.cpp"), "tools");
  EXPECT_EQ(ruleFolder("flight/engine.cpp"), "flight");
}

struct Breach {
  const char* path;
  const char* text;
  const char* expected;  // part of the message
};

class ForbiddenInclude : public ::testing::TestWithParam<Breach> {};

TEST_P(ForbiddenInclude, IsReported) {
  const Breach& b = GetParam();
  const auto found = includeViolations({{b.path, b.text}});
  ASSERT_EQ(found.size(), 1u) << lines(found);
  EXPECT_NE(found[0].find(b.expected), std::string::npos) << found[0];
}

INSTANTIATE_TEST_SUITE_P(
    Table, ForbiddenInclude,
    ::testing::Values(
        Breach{"map/sector.cpp", "#include \"shell/game.h\"\n", "map/ may not include shell/"},
        Breach{"instruments/x.cpp", "#include \"backends/headless/script.h\"\n", "may not include backends/headless/"},
        Breach{"video/x.cpp", "#include \"game/game.h\"\n", "video/ may not include game/"},
        Breach{"platform/x.cpp", "#include \"shell/program.h\"\n", "platform/ may not include shell/"},
        Breach{"platform/x.cpp", "#include \"backends/sdl/key_map.h\"\n", "platform/ may not include backends/sdl/"},
        Breach{"combat/x.cpp", "#include <SDL2/SDL.h>\n", "SDL belongs to backends/sdl/"},
        Breach{"shell/x.cpp", "#include \"data/video/view_regions.txt\"\n", "generated headers"},
        Breach{"tools/maps/x.cpp", "#include \"video/direct_video.h\"\n", "tools/ may not include video/"},
        Breach{"game/x.h", "#include \"flight/engine.h\"\n", "game/ may not include flight/"}));

TEST(HouseRules, AllowedIncludesPass) {
  EXPECT_EQ(lines(includeViolations({
                {"flight/engine.cpp", "#include \"game/game.h\"\n#include \"sound/speaker.h\"\n#include <vector>\n"},
                {"tools/video/x.cpp", "#include \"video/video_tables.h\"\n"},
                {"backends/sdl/x.cpp", "#include <SDL.h>\n#include \"machine/screen.h\"\n"},
                {"app/main.cpp", "#include \"backends/headless/script.h\"\n#include \"shell/program.h\"\n"},
            })),
            "");
}

TEST(HouseRules, ACallWithoutItsHeaderIsReported) {
  const std::vector<SourceFile> tree = {
      {"instruments/tables.h", "namespace vx {\nvoid drawTableRow(int row);\n}\n"},
      {"game/game.h", "#include \"instruments/tables.h\"\nstruct Game {};\n"},
      {"flight/engine.cpp", "#include \"game/game.h\"\nvoid f() { drawTableRow(3); }\n"},
      {"flight/gauge.cpp", "#include \"instruments/tables.h\"\nvoid g() { drawTableRow(3); }\n"},
      {"flight/member.cpp", "void h(T& t) { t.drawTableRow(3); other::drawTableRow(1); }\n"},
      {"flight/comment.cpp", "// drawTableRow(3)\nconst char* s = \"drawTableRow(3)\";\n"},
  };
  const auto found = undeclaredUses(tree);
  ASSERT_EQ(found.size(), 1u) << lines(found);
  EXPECT_EQ(found[0], "flight/engine.cpp calls drawTableRow but does not include instruments/tables.h");
}

}  // namespace
}  // namespace vx::house
