// How deep a line of the settings nests, as the TOML library would build it.
#include "backends/common/settings_nesting.h"

#include <gtest/gtest.h>

#include <string>

namespace vx {
namespace {

TEST(SettingsLineDepth, EachTableAndArrayOfTheLineIsALevelAndNothingInAStringOrTheCommentIs) {
  struct Case {
    const char* line;
    int depth;
  };
  // A level is a dot in a key or an open bracket or brace; closed ones give theirs back, so the
  // siblings in [[1], [2], [3]] make 2. In a.b = {c.d = [1]} the dot, the brace, the second dot
  // and the array make 4.
  const Case cases[] = {
      {"", 0},
      {"   # [[[ a.b.c {{{", 0},
      {"volume = 7  # 0 (silent) to 10, 3 dB a step (F7 / F8); default 7", 0},
      {"pace = 1.5", 0},
      {"when = 1979-05-27T07:32:00.999", 0},
      {"[sound]", 1},
      {"  [ \"a.b\" ]  # [x.y]", 1},
      {"dive = [\"8\", \"Keypad .\", \"[\", \"]\"]", 1},
      {"a.b = 1", 1},
      {"x = {a = 1, b = 2}", 1},
      {"[a.b]", 2},
      {"[[a]]", 2},
      {"[[a.b]]", 3},
      {"a . 'b' . \"c\" = 1", 2},
      {"x = {a = [1], b.c = 2}", 2},
      {"x = [{a = 1}, {b.c = 1}]", 3},
      {"a.b = {c.d = [1]}", 4},
      {"x = [[1], [2], [3]]", 2},
      {R"(x = """[[{{a.b""" ''' ''' '[[' "\"[[")", 0},
      {R"(x = {y = """a"""", z.z = 1})", 2},
      {R"(x = {y = '''a''''', z.z = 1})", 2},
  };
  // The limit of 10 lies above the deepest case, 4, so every depth comes back exact.
  for (const Case& c : cases) EXPECT_EQ(settingsLineDepth(c.line, 10), c.depth) << c.line;
}

TEST(SettingsLineDepth, ADeepLineIsCountedOnlyUntilItIsDeeperThanTheLimit) {
  std::string deep;
  for (int i = 0; i < 100000; ++i) deep += "a.";
  EXPECT_EQ(settingsLineDepth(deep + "a = 1", 1), 2);
  // Past the limit the answer is the limit plus one, however much follows: 100000 dots give 51
  // here.
  EXPECT_EQ(settingsLineDepth(deep + "a = 1", 50), 51);
  EXPECT_EQ(settingsLineDepth("x = " + std::string(100000, '['), 3), 4);
  EXPECT_EQ(settingsLineDepth("x = [[1]]", 2), 2);
}

}  // namespace
}  // namespace vx
