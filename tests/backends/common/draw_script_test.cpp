/*
 * Runs drawing scripts through runDrawScript on a Screen and checks either the error it returns
 * or, when it returns none, the pixels it drew. An error carries a line number, the source and a
 * message, and both texts must stay short and printable even for a line of millions of characters
 * or one with raw control bytes.
 */
#include <gtest/gtest.h>

#include <string>

#include "backends/common/draw_script.h"
#include "machine/screen.h"

namespace vx {
namespace {

TEST(DrawScript, AFaultyLineIsShownPrintableAndCutShort) {
  struct Case {
    std::string script;
    int line;
    const char* says;
  };
  const Case cases[] = {
      {"pset 1 1 1\n" + std::string(5'000'000, 'q') + "\n", 2, "unknown operation qqqq"},
      {"pset 1\x01\x7F\xFF 1 1\n", 1, "not a number"},
      {"line 0 0 1e9 0 3\n", 1, "from -32767 to 32767"},
      {"arc 100 100 1e30 3 0 1\n", 1, "from -32767 to 32767"},
      {"arc 100 100 10 3 0 -1e300\n", 1, "from -32767 to 32767"},
      {"put 1e99 0 copy\n", 1, "put"},
  };
  for (const auto& c : cases) {
    Screen screen;
    const auto error = runDrawScript(c.script, screen);
    ASSERT_TRUE(error) << c.says;
    EXPECT_EQ(error->lineNumber, c.line);
    EXPECT_NE(error->message.find(c.says), std::string::npos) << error->message;
    EXPECT_LE(error->message.size(), 120u);
    EXPECT_LE(error->source.size(), 90u);
    // Where char is signed, a byte above 0x7F is negative and fails the first comparison.
    for (const char ch : error->source + error->message) EXPECT_TRUE(ch >= 0x20 && ch < 0x7F) << error->source;
  }
  Screen screen;
  EXPECT_EQ(runDrawScript("pset 1\x01 1 1\n", screen)->source, "pset 1\\x01 1 1");
}

TEST(DrawScript, LinesMayEndInALoneCarriageReturn) {
  Screen screen;
  // A lone CR, a CR LF pair and no line end at all: each closes its line.
  ASSERT_FALSE(runDrawScript("pset 1 1 3\rpset 2 2 2\r\npset 3 3 1", screen));
  EXPECT_EQ(screen.readPixel(1, 1), 3);
  EXPECT_EQ(screen.readPixel(2, 2), 2);
  EXPECT_EQ(screen.readPixel(3, 3), 1);
}

TEST(DrawScript, APathOfMillionsOfStepsDrawsOnlyWhatIsOnTheScreen) {
  // Four million moves of 30000 steps each, all above the screen: none of
  // their steps is walked (walking them all would take minutes), and the pen
  // still ends where the path ends.
  std::string path = "pset 100 -5 3\npath ";
  path.reserve(25'000'000);
  for (int i = 0; i < 2'000'000; ++i) path += "R30000L30000";
  // BD105 takes the pen from row -5 to row 100 without drawing; R9 then lights its start and nine
  // pixels more, the ten counted below.
  path += "BD105R9\n";
  Screen screen;
  ASSERT_FALSE(runDrawScript(path, screen));
  int lit = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) lit += screen.readPixel(x, y) != 0;
  EXPECT_EQ(lit, 10);
  for (int x = 0; x <= 9; ++x) EXPECT_EQ(screen.readPixel(x, 100), 3) << x;
}

}  // namespace
}  // namespace vx
