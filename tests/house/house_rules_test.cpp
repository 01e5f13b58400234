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

// Runs the source checkers in two ways: over the real tree, where no message may come back, and
// over small trees built in memory from path and text pairs, where the message expected for a
// known breach is compared. The checkers see nothing but the files handed to them, so a made-up
// tree needs no files on disk. Messages are joined one to a line, so a failed comparison with an
// empty text prints every breach at once, and an expected text must end each message with a
// newline.
std::string lines(const std::vector<std::string>& messages) {
  std::string out;
  for (const auto& m : messages) out += m + "\n";
  return out;
}

TEST(HouseRules, TheTreeKeepsTheIncludeTable) {
  const auto files = readCodeTree(VORANEX_SOURCE_DIR);
  // An empty list of files would give no messages and so pass the check below; this stops the test
  // when the tree was not really read.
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
  // Unseen must stay first: marks[...] creates a missing entry with value zero, and that has to
  // mean not yet visited.
  enum class Mark { Unseen, Open, Done };
  std::map<std::string, Mark> marks;
  std::vector<std::string> path;
  std::string loop;
  // A depth-first walk. It is held in a std::function so that the lambda can call itself through
  // the captured reference.
  std::function<void(const std::string&)> visit = [&](const std::string& folder) {
    marks[folder] = Mark::Open;
    path.push_back(folder);
    const auto rule = table.find(folder);
    // A folder that is allowed somewhere but has no row of its own leads nowhere further.
    if (rule != table.end())
      for (const auto& next : rule->second) {
        // A folder listing itself is no loop, and once a loop is found the remaining branches are
        // skipped, so the first one reported stays intact.
        if (next == folder || !loop.empty()) continue;
        // Open means the folder is still on the current path, so reaching it again closes a loop.
        // With rows a to b, b to c and c to b, the text becomes "a -> b -> c -> b", starting where
        // the walk began.
        if (marks[next] == Mark::Open) {
          for (const auto& f : path) loop += f + " -> ";
          loop += next;
        } else if (marks[next] == Mark::Unseen) {
          visit(next);
        }
      }
    // Leaving the path and turning Done go together: a folder reached by two separate routes is
    // then neither walked twice nor taken for a loop.
    path.pop_back();
    marks[folder] = Mark::Done;
  };
  // Each row can be a starting point, since a loop may lie where the earlier walks did not reach.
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
  // Under backends/ two levels of the path make the folder, deeper ones being dropped; elsewhere
  // the first level alone counts, as the tools/video/ path shows.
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
  // Exactly one message is required, so an SDL include, which is also a system header, must not be
  // reported twice. The assertion also guards the found[0] below.
  ASSERT_EQ(found.size(), 1u) << lines(found);
  EXPECT_NE(found[0].find(b.expected), std::string::npos) << found[0];
}

// Two wordings are told apart for system headers: folders such as shell/ and video/ have no list
// of extra ones, while platform/ and backends/headless/ have their own, which lacks the header
// tried here.
INSTANTIATE_TEST_SUITE_P(
    Table, ForbiddenInclude,
    ::testing::Values(
        Breach{"map/sector.cpp", "#include \"shell/game.h\"\n", "map/ may not include shell/"},
        Breach{"instruments/x.cpp", "#include \"backends/headless/script.h\"\n", "may not include backends/headless/"},
        Breach{"video/x.cpp", "#include \"game/game.h\"\n", "video/ may not include game/"},
        Breach{"platform/x.cpp", "#include \"shell/program.h\"\n", "platform/ may not include shell/"},
        Breach{"platform/x.cpp", "#include \"backends/sdl/key_map.h\"\n", "platform/ may not include backends/sdl/"},
        Breach{"combat/x.cpp", "#include <SDL2/SDL.h>\n", "SDL belongs to backends/sdl/"},
        Breach{"shell/x.cpp", "#include <unistd.h>\n",
               "shell/ includes no system header but the C++ standard library's"},
        Breach{"video/x.h", "#include <emscripten.h>\n", "video/ includes no system header but the C++ standard"},
        Breach{"machine/x.cpp", "#include <sys/mman.h>\n", "machine/ includes no system header"},
        Breach{"platform/x.cpp", "#include <emscripten.h>\n",
               "platform/ includes no system header but the C++ "
               "standard library's and its own list's"},
        Breach{"backends/headless/x.cpp", "#include <png.h>\n", "and its own list's"},
        Breach{"shell/x.cpp", "#include \"data/video/view_regions.txt\"\n", "generated headers"},
        Breach{"tools/maps/x.cpp", "#include \"video/direct_video.h\"\n", "tools/ may not include video/"},
        Breach{"game/x.h", "#include \"flight/engine.h\"\n", "game/ may not include flight/"}));

// The counterpart of the table above: unistd.h passes in platform/ though shell/ may not have it,
// and a tools/ file may take video/video_tables.h though video/direct_video.h is refused. A
// checker that reported too much would fail here.
TEST(HouseRules, AllowedIncludesPass) {
  EXPECT_EQ(lines(includeViolations({
                {"flight/engine.cpp", "#include \"game/game.h\"\n#include \"sound/speaker.h\"\n#include <vector>\n"},
                {"tools/video/x.cpp", "#include \"video/video_tables.h\"\n"},
                {"backends/sdl/x.cpp", "#include <SDL.h>\n#include \"machine/screen.h\"\n"},
                {"platform/x.cpp", "#include <sys/stat.h>\n#include <unistd.h>\n#include <filesystem>\n"},
                {"backends/web/x.cpp", "#include <emscripten/html5.h>\n"},
                {"app/main.cpp", "#include \"backends/headless/script.h\"\n#include \"shell/program.h\"\n"},
            })),
            "");
}

TEST(HouseRules, ACallWithoutItsHeaderIsReported) {
  // Only flight/engine.cpp is at fault: it reaches the declaration through game/game.h, which does
  // not count. The others include the header directly, call a member or a function qualified by
  // another scope, or hold the name just in a comment or a string.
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

TEST(HouseRules, EveryStateFieldIsInItsDump) {
  const auto files = readCodeTree(VORANEX_SOURCE_DIR);
  EXPECT_EQ(lines(undumpedFields(files)), "");
  // The checker sees the real state: one field of each kind of declaration.
  std::vector<SourceFile> cut;
  for (const auto& file : files)
    if (file.path == "game/flight_state.h" || file.path == "game/game.h" || file.path == "game/game.cpp")
      cut.push_back(file);
  // All three files are needed: the struct with its describe(), the Game class, and the body of
  // Game::describeState. A renamed file stops the test here.
  ASSERT_EQ(cut.size(), 3u);
  for (auto& file : cut) {
    if (file.path != "game/flight_state.h") continue;
    // These must match the dump lines of game/flight_state.h character for character, so rewording
    // one there means changing it here too.
    for (const std::string line :
         {"  out.integer(\"horizonY2\", s.horizonY2);\n", "  out.real(\"piValue\", s.piValue);\n"}) {
      const auto at = file.text.find(line);
      ASSERT_NE(at, std::string::npos) << line;
      file.text.erase(at, line.size());
    }
  }
  // Exactly these two messages may appear. State members of Game whose structs are in headers left
  // out of the cut must therefore not be reported.
  EXPECT_EQ(lines(undumpedFields(cut)),
            "game/flight_state.h: FlightState::horizonY2 is not in its describe()\n"
            "game/flight_state.h: FlightState::piValue is not in its describe()\n");
}

TEST(HouseRules, AFieldLeftOutOfItsDumpIsReported) {
  // Opens the namespace that the "}\n" added to each state header below closes.
  const std::string sink = "#include \"platform/state_source.h\"\nnamespace vx {\n";
  // The same Game serves every case. Most cases define neither KeptForTheRun nor RecordRun, and
  // the checker must stay silent about members whose struct it cannot find.
  const std::string game =
      "struct Game {\n  Platform& pf;\n  OneState one;\n  TwoState two;\n  KeptForTheRun kept;\n  RecordRun "
      "record;\n};\n";
  struct Case {
    const char* what;
    std::string state;
    std::string describeState;
    std::string found;
  };
  // TwoState is complete in each case, so a message about it can come only from a describeState
  // that leaves it out.
  const std::string two =
      "struct TwoState {\n  float t = 0.0f;\n};\n"
      "inline void describe(const TwoState& s, FieldSink& out) { out.real(\"t\", s.t); }\n";
  const std::string both =
      "void Game::describeState(FieldSink& sink) const {\n  describe(one, sink);\n"
      "  describe(two, sink);\n}\n";
  // The first case must give nothing although it has two fields on one line, a trailing comment
  // and a comma inside std::array<int, 3>. A wrong name gives two messages, as the field then
  // counts as missing too. Of the two structs without describe(), KeptForTheRun is reported and
  // RecordRun is not, whatever the names suggest.
  const Case cases[] = {
      {"all described",
       "struct OneState {\n  std::int16_t a = 0, b = 1;  // two on a line\n  std::array<int, 3> c{};\n"
       "  std::string d;\n};\n"
       "inline void describe(const OneState& s, FieldSink& out) {\n  out.integer(\"a\", s.a);\n"
       "  out.integer(\"b\", s.b);\n  out.text(\"c\", s.c);\n  out.text(\"d\", s.d);\n}\n",
       both, ""},
      {"a field added",
       "struct OneState {\n  std::int16_t a = 0;\n  std::int16_t added = 0;\n};\n"
       "inline void describe(const OneState& s, FieldSink& out) { out.integer(\"a\", s.a); }\n",
       both, "game/one_state.h: OneState::added is not in its describe()\n"},
      {"the second of a line",
       "struct OneState {\n  std::int16_t a = 0, b = 0;\n};\n"
       "inline void describe(const OneState& s, FieldSink& out) { out.integer(\"a\", s.a); }\n",
       both, "game/one_state.h: OneState::b is not in its describe()\n"},
      {"named only in a comment",
       "struct OneState {\n  std::int16_t a = 0;\n};\n"
       "inline void describe(const OneState& s, FieldSink& out) {\n  // out.integer(\"a\", s.a);\n}\n",
       both, "game/one_state.h: OneState::a is not in its describe()\n"},
      {"under another name",
       "struct OneState {\n  std::int16_t a = 0;\n};\n"
       "inline void describe(const OneState& s, FieldSink& out) { out.integer(\"alpha\", s.a); }\n",
       both,
       "game/one_state.h: OneState::a is dumped under another name\n"
       "game/one_state.h: OneState::a is not in its describe()\n"},
      {"a state without describe()",
       "struct OneState {\n  std::int16_t a = 0;\n};\nstruct KeptForTheRun {\n  int n = 0;\n};\n"
       "struct RecordRun {\n  bool held = false;\n};\n"
       "inline void describe(const OneState& s, FieldSink& out) { out.integer(\"a\", s.a); }\n",
       both, "game/one_state.h: KeptForTheRun has no describe(): its fields are in no dump\n"},
      {"a state not dumped by the game",
       "struct OneState {\n  std::int16_t a = 0;\n};\n"
       "inline void describe(const OneState& s, FieldSink& out) { out.integer(\"a\", s.a); }\n",
       "void Game::describeState(FieldSink& sink) const {\n  describe(one, sink);\n}\n",
       "game/game.cpp: Game::describeState does not describe two (TwoState)\n"},
  };
  for (const Case& c : cases) {
    const std::vector<SourceFile> tree = {{"game/one_state.h", sink + c.state + "}\n"},
                                          {"game/two_state.h", sink + two + "}\n"},
                                          {"game/game.h", game},
                                          {"game/game.cpp", c.describeState}};
    // EXPECT rather than ASSERT lets the remaining cases run after a failure, and the label tells
    // which one failed.
    EXPECT_EQ(lines(undumpedFields(tree)), c.found) << c.what;
  }
}

}  // namespace
}  // namespace vx::house
