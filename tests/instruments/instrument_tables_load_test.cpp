// Reading the stored segment tables into the game, and reading damaged text
// without writing outside the tables.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "instruments/instrument_table_reader.h"
#include "instruments/instrument_tables_text.h"
#include "tests/support/cockpit_fixture.h"

namespace vx {
namespace {

using test::CockpitTest;

// One table row gathered into a single value, so that a test can compare all four coordinates at
// once.
struct Row {
  int x1, y1, x2, y2;
  bool operator==(const Row&) const = default;
};

// GoogleTest finds this operator through the type's namespace and prints a failed comparison as
// coordinates.
std::ostream& operator<<(std::ostream& out, const Row& r) {
  return out << "(" << r.x1 << ", " << r.y1 << ")-(" << r.x2 << ", " << r.y2 << ")";
}

// A table keeps its coordinates in four parallel columns, and one index picks the same segment
// from each. Row 0 exists but holds no stored line, so r may run from 0 to Rows. Nothing here
// checks the range.
template <std::size_t Rows>
Row rowOf(const SegmentTable<Rows>& table, std::size_t r) {
  return {table.x1[r], table.y1[r], table.x2[r], table.y2[r]};
}

// Whole columns are compared, row 0 included, so a stray write there counts as a difference.
template <std::size_t Rows>
bool sameTable(const SegmentTable<Rows>& a, const SegmentTable<Rows>& b) {
  return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}

// Tables are listed by hand: one added to InstrumentTables must be added here too, or the tests
// would overlook differences in it.
bool sameTables(const InstrumentTables& a, const InstrumentTables& b) {
  return sameTable(a.climbNeedleTable, b.climbNeedleTable) && sameTable(a.airspeedNeedleTable, b.airspeedNeedleTable) &&
         sameTable(a.altShortNeedleTable, b.altShortNeedleTable) &&
         sameTable(a.altLongNeedleTable, b.altLongNeedleTable) && sameTable(a.fuelNeedleTable, b.fuelNeedleTable) &&
         sameTable(a.rpmNeedleTable, b.rpmNeedleTable) && sameTable(a.headingNeedleTable, b.headingNeedleTable) &&
         sameTable(a.canopyPicture, b.canopyPicture) && sameTable(a.splashTable, b.splashTable);
}

// Splits the stored text into lines without their ends, as copies a test can alter. A final line
// end adds no empty line, because the loop stops once nothing is left.
std::vector<std::string> storedLines() {
  std::vector<std::string> lines;
  std::string_view text = kInstrumentTablesText;
  while (!text.empty()) {
    const auto end = text.find("\r\n");
    lines.emplace_back(text.substr(0, end));
    // Must come before the removal: npos + 2 wraps round to 1, so the loop would go on, dropping
    // one character at a time.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 2);
  }
  return lines;
}

// Every line gets an end, the last one included, so storedLines and joined together keep the line
// count.
std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\r\n";
  return text;
}

// The tables lie one after another in the text, a line to a row starting at row 1. Rows picked
// from all nine tables would show a shift, since one line too many or too few in a table moves
// everything behind it.
TEST_F(CockpitTest, StoredTablesFillEveryTableInStorageOrder) {
  const auto& t = game.tables;
  EXPECT_EQ(rowOf(t.climbNeedleTable, 1), (Row{120, 187, 120, 176}));  // the first line
  EXPECT_EQ(rowOf(t.climbNeedleTable, 18), (Row{120, 187, 133, 187}));
  EXPECT_EQ(rowOf(t.airspeedNeedleTable, 26), (Row{20, 20, 39, 20}));
  EXPECT_EQ(rowOf(t.airspeedNeedleTable, 102), (Row{20, 20, 19, 4}));
  EXPECT_EQ(rowOf(t.altShortNeedleTable, 101), (Row{299, 20, 299, 10}));
  EXPECT_EQ(rowOf(t.altLongNeedleTable, 1), (Row{299, 20, 299, 4}));  // a line ending in a blank
  EXPECT_EQ(rowOf(t.altLongNeedleTable, 102), (Row{299, 20, 298, 4}));
  EXPECT_EQ(rowOf(t.fuelNeedleTable, 24), (Row{248, 192, 239, 186}));
  EXPECT_EQ(rowOf(t.rpmNeedleTable, 1), (Row{72, 192, 81, 187}));
  EXPECT_EQ(rowOf(t.headingNeedleTable, 36), (Row{202, 187, 201, 198}));
  EXPECT_EQ(rowOf(t.headingNeedleTable, 52), (Row{202, 187, 189, 187}));
  EXPECT_EQ(rowOf(t.headingNeedleTable, 68), (Row{202, 187, 201, 176}));
  EXPECT_EQ(rowOf(t.canopyPicture, 1), (Row{88, 45, 88, 43}));
  EXPECT_EQ(rowOf(t.canopyPicture, 167), (Row{307, 104, 317, 102}));
  EXPECT_EQ(rowOf(t.splashTable, 1), (Row{0, 133, 31, 129}));
  EXPECT_EQ(rowOf(t.splashTable, 125), (Row{257, 23, 270, 21}));  // the last line
  // Row 0 is never read into.
  EXPECT_EQ(rowOf(t.climbNeedleTable, 0), (Row{0, 0, 0, 0}));
  EXPECT_EQ(rowOf(t.headingNeedleTable, 0), (Row{0, 0, 0, 0}));
  EXPECT_EQ(rowOf(t.splashTable, 0), (Row{0, 0, 0, 0}));
  EXPECT_TRUE(backend.problems.empty());
}

TEST_F(CockpitTest, StoredTextIsReadWholeWithoutProblems) {
  InstrumentTables tables;
  const auto result = readInstrumentTables(kInstrumentTablesText, tables);
  EXPECT_EQ(result.linesRead, 748);
  // The message is streamed only when the expectation fails, that is, when there is a problem to
  // dereference.
  EXPECT_FALSE(result.problem) << *result.problem;
  // What a flight's start copies is what reading the text gives.
  EXPECT_TRUE(sameTables(tables, kStoredInstrumentTables));
}

// The damage covers ordinary rows and also row 0 of the canopy, which no line of the text fills.
// Getting that 0 back shows that a load resets the whole tables and not just the rows it reads.
TEST_F(CockpitTest, ASecondLoadStartsAgainFromTheFirstLine) {
  const InstrumentTables first = game.tables;
  // A flight's worth of damage: the second reading must not depend on it.
  game.tables.climbNeedleTable.x2[1] = 999;
  game.tables.splashTable.y2[125] = -5;
  game.tables.canopyPicture.x1[0] = 7;
  loadInstrumentTables(game);
  EXPECT_TRUE(sameTables(game.tables, first));
  loadInstrumentTables(game);
  EXPECT_TRUE(sameTables(game.tables, first));
  EXPECT_EQ(game.tables.canopyPicture.x1[0], 0);
}

TEST(InstrumentTableReader, TextThatEndsEarlyLeavesTheRestZeroAndSaysWhere) {
  auto lines = storedLines();
  lines.pop_back();  // 747 lines: the splash's last row is missing
  InstrumentTables tables;
  // The reader must clear this 42 although no line is left for the row; otherwise old data would
  // pass for a stored segment.
  tables.splashTable.x1[125] = 42;  // left over from before
  const auto result = readInstrumentTables(joined(lines), tables);
  EXPECT_EQ(result.linesRead, 747);
  // An assertion that ends the test here, because the next line dereferences the problem.
  ASSERT_TRUE(result.problem);
  EXPECT_NE(result.problem->find("splashTable"), std::string::npos) << *result.problem;
  EXPECT_EQ(rowOf(tables.splashTable, 125), (Row{0, 0, 0, 0}));
  EXPECT_NE(rowOf(tables.splashTable, 124), (Row{0, 0, 0, 0}));
}

TEST(InstrumentTableReader, EmptyTextGivesZeroTables) {
  InstrumentTables tables;
  tables.climbNeedleTable.y1[3] = 5;
  const auto result = readInstrumentTables("", tables);
  EXPECT_EQ(result.linesRead, 0);
  EXPECT_TRUE(result.problem);
  EXPECT_TRUE(sameTables(tables, InstrumentTables{}));
}

// Reading stops when the last row is full, after 748 lines. The first extra line is well formed
// and the second is not, yet neither is counted or reported.
TEST(InstrumentTableReader, LinesBeyondTheLastRowAreNotRead) {
  auto lines = storedLines();
  lines.push_back(" 1,2,3,4");
  lines.push_back("garbage");
  InstrumentTables longer, stored;
  const auto result = readInstrumentTables(joined(lines), longer);
  readInstrumentTables(kInstrumentTablesText, stored);
  EXPECT_EQ(result.linesRead, 748);
  EXPECT_FALSE(result.problem);
  EXPECT_TRUE(sameTables(longer, stored));
}

TEST(InstrumentTableReader, DamagedLinesFillWhatTheyCanAndTheRestReadsOn) {
  struct Case {
    const char* line;
    Row row;
    bool problem;
  };
  // Reading a line stops at the first thing that does not fit, and the numbers not reached are 0:
  // " 120;187;120;176" keeps 120 and loses the rest. A number that is too large is held at 32767
  // and reading goes on, so 1, 2, 3 still follow it. Surplus text after the fourth number is
  // reported but costs no value.
  const Case cases[] = {
      {" 120,187,120,176", {120, 187, 120, 176}, false},
      {"  120 , 187 ,120,  176  ", {120, 187, 120, 176}, false},  // blanks around numbers
      {"120,187,120,176\t", {120, 187, 120, 176}, false},
      {" 120,187", {120, 187, 0, 0}, true},        // too few numbers
      {" 120;187;120;176", {120, 0, 0, 0}, true},  // wrong separator
      {"", {0, 0, 0, 0}, true},                    // blank line
      {" x,1,2,3", {0, 0, 0, 0}, true},
      {" -5,1,2,3", {0, 0, 0, 0}, true},         // unsigned only
      {" 99999,1,2,3", {32767, 1, 2, 3}, true},  // beyond 16 bits: held at the largest
      {" 999999999999999999999,1,2,3", {32767, 1, 2, 3}, true},
      {" 1,2,3,4,5", {1, 2, 3, 4}, true},  // something after the fourth
  };
  const auto stored = storedLines();
  for (const auto& c : cases) {
    auto lines = stored;
    lines[35] = c.line;  // row 1 of airspeedNeedleTable
    InstrumentTables tables;
    const auto result = readInstrumentTables(joined(lines), tables);
    EXPECT_EQ(rowOf(tables.airspeedNeedleTable, 1), c.row) << "line \"" << c.line << "\"";
    EXPECT_EQ(result.problem.has_value(), c.problem) << "line \"" << c.line << "\"";
    if (result.problem) {
      EXPECT_NE(result.problem->find("line 36"), std::string::npos) << *result.problem;
    }
    // The lines after it are read as they stand.
    EXPECT_EQ(result.linesRead, 748);
    // A damaged or blank line still uses up its row. If it were skipped, row 2 would receive the
    // line meant for row 3.
    EXPECT_EQ(rowOf(tables.airspeedNeedleTable, 2), (Row{20, 20, 21, 4}));
    EXPECT_EQ(rowOf(tables.splashTable, 125), (Row{257, 23, 270, 21}));
  }
}

TEST(InstrumentTableReader, LoneLineFeedsEndLinesToo) {
  auto lines = storedLines();
  // Built by hand because joined would end the lines with a carriage return as well.
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  InstrumentTables fromLf, stored;
  EXPECT_FALSE(readInstrumentTables(text, fromLf).problem);
  readInstrumentTables(kInstrumentTablesText, stored);
  EXPECT_TRUE(sameTables(fromLf, stored));
}

// Two rows take three values per column, since row 0 has a place too. Row 0 is given a real
// diagonal from (0, 0) to (5, 5), so drawing it by mistake would leave pixels inside the 30 x 30
// area searched. Row 3 is the first past the end.
TEST(InstrumentTables, DrawingARowOutsideTheTableDrawsNothing) {
  test::FakeBackend backend;
  Platform platform(backend, FileLocator(".", std::nullopt));
  platform.setGraphicsMode();
  SegmentTable<2> table;
  table.x1 = {0, 10, 20};
  table.y1 = {0, 10, 20};
  table.x2 = {5, 10, 20};
  table.y2 = {5, 10, 20};
  for (int row : {-1, 0, 3, 1000}) drawTableRow(platform, table, row, 3);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) ASSERT_EQ(platform.readPixel(x, y), 0) << x << ", " << y;
  // The last valid row must still draw, which shows that the empty picture above came from the row
  // check and not from a platform that draws nothing.
  drawTableRow(platform, table, 2, 3);
  EXPECT_EQ(platform.readPixel(20, 20), 3);
}

}  // namespace
}  // namespace vx
