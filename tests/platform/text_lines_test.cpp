#include "platform/text_lines.h"

#include <gtest/gtest.h>

#include <string>

namespace vx {
namespace {

bool terminalSafe(std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return false;
  }
  return true;
}

TEST(PrintableText, OutsideTextCannotReachTheTerminalAsControlsAndIsCut) {
  struct Case {
    std::string text;
    std::string excerpt;  // file contents: printable ASCII only
    std::string message;  // whole messages: UTF-8 letters kept
  };
  const Case cases[] = {
      {"plain words", "plain words", "plain words"},
      {"\x1b]0;pwned\x07\x1b[2J", "\\x1B]0;pwned\\x07\\x1B[2J", "\\x1B]0;pwned\\x07\\x1B[2J"},
      {"tab\tnew\nline\r", "tab\\x09new\\x0Aline\\x0D", "tab\\x09new\\x0Aline\\x0D"},
      {"back\\slash", "back\\x5Cslash", "back\\slash"},
      {"J\xc3\xbcrgen", "J\\xC3\\xBCrgen", "J\xc3\xbcrgen"},
      {"bad \xff\xfe utf", "bad \\xFF\\xFE utf", "bad \\xFF\\xFE utf"},
      {"cut \xc3", "cut \\xC3", "cut \\xC3"},  // a character cut short
      {"c1 \xc2\x9b"
       "31m",
       "c1 \\xC2\\x9B31m", "c1 \\xC2\\x9B31m"},  // the 8-bit CSI
      {"overlong \xc0\xaf", "overlong \\xC0\\xAF", "overlong \\xC0\\xAF"},
      {"surrogate \xed\xa0\x80", "surrogate \\xED\\xA0\\x80", "surrogate \\xED\\xA0\\x80"},
      {"del \x7f", "del \\x7F", "del \\x7F"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(printableExcerpt(c.text), c.excerpt) << c.text;
    EXPECT_EQ(printableMessage(c.text), c.message) << c.text;
    EXPECT_TRUE(terminalSafe(printableMessage(c.text)));
  }
  const std::string flood(100000, '\x1b');
  EXPECT_EQ(printableExcerpt(flood, 8), "\\x1B\\x1B... (100000 bytes)");
  const std::string cut = printableMessage(flood);
  EXPECT_LE(cut.size(), kMessageLimit + 20);
  EXPECT_TRUE(cut.ends_with("... (100000 bytes)"));
  EXPECT_TRUE(terminalSafe(cut));
}

}  // namespace
}  // namespace vx
