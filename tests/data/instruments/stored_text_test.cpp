// The stored text of the nine tables: its layout, line by line.

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tests/data/instruments/stored_tables.h"

namespace vx {
namespace {

using test::storedLines;

TEST(InstrumentTablesText, TablesInStorageOrder) {
  const std::array<std::pair<std::string_view, int>, 9> expected = {{{"climbNeedleTable", 35},
                                                                     {"airspeedNeedleTable", 102},
                                                                     {"altShortNeedleTable", 101},
                                                                     {"altLongNeedleTable", 102},
                                                                     {"fuelNeedleTable", 24},
                                                                     {"rpmNeedleTable", 24},
                                                                     {"headingNeedleTable", 68},
                                                                     {"canopyPicture", 167},
                                                                     {"splashTable", 125}}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(kInstrumentTables[i].name, expected[i].first);
    EXPECT_EQ(kInstrumentTables[i].rows, expected[i].second) << expected[i].first;
  }
  EXPECT_EQ(kInstrumentTableLines, 748);
}

TEST(InstrumentTablesText, SevenHundredFortyEightLinesEachEndedByCrLf) {
  const std::string_view text = kInstrumentTablesText;
  // On a shorter text size() - 2 would wrap round to a huge position.
  ASSERT_GE(text.size(), 2u);
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
  std::size_t crlf = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      ASSERT_LT(i + 1, text.size());
      ASSERT_EQ(text[i + 1], '\n') << "a CR without LF at byte " << i;
      ++crlf;
      // Steps over the LF of the pair, so that the branch below meets just the stray ones.
      ++i;
    } else {
      ASSERT_NE(text[i], '\n') << "an LF without CR at byte " << i;
    }
  }
  EXPECT_EQ(crlf, 748u);
  // Text after the last CR LF would count as one more line here, though not in crlf.
  EXPECT_EQ(storedLines().size(), 748u);
}

TEST(InstrumentTablesText, FirstAndLastLines) {
  const auto lines = storedLines();
  // Must stop the test on failure: front and back need a line to read.
  ASSERT_EQ(lines.size(), 748u);
  EXPECT_EQ(lines.front(), " 120,187,120,176");
  EXPECT_EQ(lines.back(), " 257,23,270,21");
}

// One blank, four unsigned numbers joined by commas, no other blank; the 102
// lines of the long altimeter needle (lines 239..340) with one blank at the end.
TEST(InstrumentTablesText, EveryLineInTheStorageFormat) {
  const std::regex plain(R"( \d+,\d+,\d+,\d+)");
  const std::regex withBlank(R"( \d+,\d+,\d+,\d+ )");
  const auto lines = storedLines();
  ASSERT_EQ(lines.size(), 748u);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int lineNumber = static_cast<int>(i) + 1;
    // The three tables before it take 35 + 102 + 101 = 238 lines.
    const bool longNeedle = lineNumber >= 239 && lineNumber <= 340;
    // regex_match has to match the whole line, so a missing or extra blank at the end fails.
    EXPECT_TRUE(std::regex_match(lines[i], longNeedle ? withBlank : plain))
        << "line " << lineNumber << ": \"" << lines[i] << "\"";
  }
}

}  // namespace
}  // namespace vx
