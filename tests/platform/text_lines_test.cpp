// The shared integer reader of the texts the program and its tools read, and
// the outside text that messages quote.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/text_lines.h"

namespace vx {
namespace {

TEST(WholeIntegerTest, TheWholeWordMustBeOneIntegerInItsBase) {
  struct Case {
    std::string_view word;
    int base;
    std::optional<std::int64_t> value;
  };
  // The limits sit next to each other: 9223372036854775807 is the largest signed 64-bit value and
  // is read, while one more gives no value rather than a wrapped or clamped one. Leading zeros are
  // allowed, but a plus sign, a blank at either end or a 0x prefix is not, even in base 16.
  const Case cases[] = {
      {"0", 10, 0},
      {"42", 10, 42},
      {"-7", 10, -7},
      {"007", 10, 7},
      {"9223372036854775807", 10, INT64_MAX},
      {"9223372036854775808", 10, std::nullopt},  // beyond 64 bits
      {"", 10, std::nullopt},
      {"+5", 10, std::nullopt},
      {" 5", 10, std::nullopt},
      {"5 ", 10, std::nullopt},
      {"4px", 10, std::nullopt},
      {"1.5", 10, std::nullopt},
      {"-", 10, std::nullopt},
      {"FF00", 16, 0xFF00},
      {"ff", 16, 0xFF},
      {"0x10", 16, std::nullopt},
      {"FF", 10, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(wholeInteger(c.word, c.base), c.value) << '"' << c.word << "\" base " << c.base;
}

TEST(IntegerAtTest, ReadsFromThePlaceAndMovesPastTheNumberOnly) {
  // Counted from 0, the digits of 12 stand at 1 and 2, so reading from 1 must leave the place at
  // 3, on the comma. The minus sign at 4 belongs to the number, so reading -3 ends at 6.
  const std::string_view text = "(12,-3) x";
  std::size_t at = 1;
  EXPECT_EQ(integerAt(text, at), 12);
  EXPECT_EQ(at, 3u);
  at = 4;
  EXPECT_EQ(integerAt(text, at), -3);
  EXPECT_EQ(at, 6u);
  // No number: the place stays.
  for (const std::size_t start : {std::size_t{0}, std::size_t{6}, std::size_t{7}, text.size(), text.size() + 1}) {
    // The starts are the opening bracket, the closing bracket, the space, the end of the text (9)
    // and one past it (10). The last needs the reader to compare the place with the length before
    // it looks at a character.
    at = start;
    EXPECT_EQ(integerAt(text, at), std::nullopt) << start;
    EXPECT_EQ(at, start);
  }
}

TEST(WholeDecimalTest, TheWholeWordMustBeOneFiniteDecimalNumber) {
  struct Case {
    std::string_view word;
    std::optional<double> value;
  };
  // The accepted values have exact binary forms, so comparing doubles for equality holds. 1e999 is
  // well formed but too large for a double, and it gives no value rather than infinity.
  const Case cases[] = {
      {"0", 0.0},
      {"12.5", 12.5},
      {"-.5", -0.5},
      {"5.", 5.0},
      {"1e3", 1000.0},
      {"-2.5E-1", -0.25},
      {"", std::nullopt},
      {"+1", std::nullopt},
      {" 1", std::nullopt},
      {"1 ", std::nullopt},
      {"4px", std::nullopt},
      {"inf", std::nullopt},
      {"-inf", std::nullopt},
      {"nan", std::nullopt},
      {"1e999", std::nullopt},
      {"0x10", std::nullopt},
      {".", std::nullopt},
      {"-", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(wholeDecimal(c.word), c.value) << '"' << c.word << '"';
}

bool terminalSafe(std::string_view text) {
  for (const char c : text) {
    // Where char is signed, a UTF-8 byte such as 0xC3 is negative and would pass for a control
    // below 0x20.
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
  // The excerpt also escapes the backslash, so a literal \x1B in a file can't be mistaken for an
  // escaped byte. The message leaves the backslash alone and keeps well-formed UTF-8 letters, but
  // escapes broken sequences byte by byte.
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
  // The limit counts output characters, and an escape takes four: two of them fill the 8. The
  // number in brackets is the length of the source text.
  EXPECT_EQ(printableExcerpt(flood, 8), "\\x1B\\x1B... (100000 bytes)");
  const std::string cut = printableMessage(flood);
  // The tail "... (100000 bytes)" is 18 characters long, so 20 beyond the limit leaves two to
  // spare.
  EXPECT_LE(cut.size(), kMessageLimit + 20);
  EXPECT_TRUE(cut.ends_with("... (100000 bytes)"));
  EXPECT_TRUE(terminalSafe(cut));
}

}  // namespace
}  // namespace vx
