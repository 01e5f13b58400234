// The seven needle tables: pivots, the tips that mark the dials, and the rule
// of the heading card.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/data/instruments/stored_tables.h"

namespace vx {
namespace {

using test::storedTable;

// Checks the needle tables as lines from a fixed pivot (x1, y1) to a moving tip (x2, y2). The
// tests read their rows through storedTable, which finds a table by adding up the row counts of
// those before it, so the size checks also guard against reading a neighbour's rows. Pivots and
// row counts come from kNeedles, selected tips from a list of their own, and the heading card is
// further checked against the climb needle. Row numbers in cases and messages count from 1, vector
// elements from 0.
struct NeedleCase {
  const char* table;
  int rows;
  int pivotX;
  int pivotY;
};

const NeedleCase kNeedles[] = {
    {"climbNeedleTable", 35, 120, 187},   {"airspeedNeedleTable", 102, 20, 20}, {"altShortNeedleTable", 101, 299, 20},
    {"altLongNeedleTable", 102, 299, 20}, {"fuelNeedleTable", 24, 248, 192},    {"rpmNeedleTable", 24, 72, 192},
    {"headingNeedleTable", 68, 202, 187},
};

TEST(NeedleTables, EveryRowStartsAtThePivot) {
  for (const auto& needle : kNeedles) {
    const auto rows = storedTable(needle.table);
    // Stops the test at the first wrong size. An unknown name ends here too, as storedTable then
    // returns no rows.
    ASSERT_EQ(static_cast<int>(rows.size()), needle.rows) << needle.table;
    for (std::size_t r = 0; r < rows.size(); ++r) {
      EXPECT_EQ(rows[r].x1, needle.pivotX) << needle.table << " row " << r + 1;
      EXPECT_EQ(rows[r].y1, needle.pivotY) << needle.table << " row " << r + 1;
    }
  }
}

// The tips move round the dial a pixel or two at a time; a slip in a number
// shows as a jump.
TEST(NeedleTables, TipsStepAtMostTwoPixelsFromRowToRow) {
  for (const auto& needle : kNeedles) {
    const auto rows = storedTable(needle.table);
    // Starts at the second row, so an empty table runs no comparison. The last row is not compared
    // with the first.
    for (std::size_t r = 1; r < rows.size(); ++r) {
      // The limit holds for columns and rows separately, so a step of 2 across and 2 down still
      // passes.
      EXPECT_LE(std::abs(rows[r].x2 - rows[r - 1].x2), 2) << needle.table << " row " << r + 1;
      EXPECT_LE(std::abs(rows[r].y2 - rows[r - 1].y2), 2) << needle.table << " row " << r + 1;
    }
  }
}

struct TipCase {
  const char* table;
  int row;
  int x;
  int y;
};

TEST(NeedleTables, TipsAsTabled) {
  // The picks are mostly the ends and quarter points of a swing. The airspeed needle, pivot (20,
  // 20), points up at row 1 (20, 4), right at row 26 (39, 20), down at row 51 (20, 36) and left at
  // row 77 (1, 20).
  const TipCase cases[] = {
      {"climbNeedleTable", 1, 120, 176},     {"climbNeedleTable", 8, 127, 178},    {"climbNeedleTable", 18, 133, 187},
      {"climbNeedleTable", 28, 127, 196},    {"climbNeedleTable", 35, 120, 198},   {"airspeedNeedleTable", 1, 20, 4},
      {"airspeedNeedleTable", 26, 39, 20},   {"airspeedNeedleTable", 51, 20, 36},  {"airspeedNeedleTable", 77, 1, 20},
      {"airspeedNeedleTable", 100, 17, 4},   {"airspeedNeedleTable", 102, 19, 4},  {"altShortNeedleTable", 1, 299, 10},
      {"altShortNeedleTable", 26, 311, 20},  {"altShortNeedleTable", 50, 299, 30}, {"altShortNeedleTable", 77, 287, 20},
      {"altShortNeedleTable", 101, 299, 10}, {"altLongNeedleTable", 1, 299, 4},    {"altLongNeedleTable", 14, 312, 8},
      {"altLongNeedleTable", 26, 318, 20},   {"altLongNeedleTable", 51, 299, 36},  {"altLongNeedleTable", 77, 280, 20},
      {"altLongNeedleTable", 102, 298, 4},   {"fuelNeedleTable", 1, 257, 186},     {"fuelNeedleTable", 12, 248, 183},
      {"fuelNeedleTable", 23, 240, 186},     {"fuelNeedleTable", 24, 239, 186},    {"rpmNeedleTable", 1, 81, 187},
      {"rpmNeedleTable", 12, 72, 183},       {"rpmNeedleTable", 23, 63, 186},      {"rpmNeedleTable", 24, 63, 187},
      {"headingNeedleTable", 1, 202, 176},   {"headingNeedleTable", 18, 215, 187}, {"headingNeedleTable", 35, 202, 198},
      {"headingNeedleTable", 36, 201, 198},  {"headingNeedleTable", 52, 189, 187}, {"headingNeedleTable", 68, 201, 176},
  };
  for (const auto& tip : cases) {
    const auto rows = storedTable(tip.table);
    // Guards the index below: row n needs at least n rows.
    ASSERT_GE(static_cast<int>(rows.size()), tip.row) << tip.table;
    const auto& row = rows[static_cast<std::size_t>(tip.row - 1)];
    EXPECT_EQ(row.x2, tip.x) << tip.table << " row " << tip.row;
    EXPECT_EQ(row.y2, tip.y) << tip.table << " row " << tip.row;
  }
}

// Rows 1..35 of the heading card are the climb needle's tips 82 columns to the
// right; row r of 36..68 mirrors row 70 - r about column 202.
TEST(NeedleTables, HeadingCardFollowsTheClimbNeedleAndItsMirrorImage) {
  const auto climb = storedTable("climbNeedleTable");
  const auto heading = storedTable("headingNeedleTable");
  ASSERT_EQ(climb.size(), 35u);
  ASSERT_EQ(heading.size(), 68u);
  for (int r = 1; r <= 35; ++r) {
    const auto& tip = heading[static_cast<std::size_t>(r - 1)];
    const auto& climbTip = climb[static_cast<std::size_t>(r - 1)];
    // 82 is the distance between the pivots, 202 - 120; both lie on screen row 187, so y2 needs no
    // shift.
    EXPECT_EQ(tip.x2, climbTip.x2 + 82) << "row " << r;
    EXPECT_EQ(tip.y2, climbTip.y2) << "row " << r;
  }
  // Row 36 mirrors row 34 and row 68 mirrors row 2. Rows 1 and 35 have their tips on column 202
  // itself and so get no mirrored row.
  for (int r = 36; r <= 68; ++r) {
    const auto& tip = heading[static_cast<std::size_t>(r - 1)];
    const auto& mirrored = heading[static_cast<std::size_t>(70 - r - 1)];
    // 404 is twice column 202: row 52 mirrors row 18, whose tip is at 215, giving 404 - 215 = 189.
    EXPECT_EQ(tip.x2, 404 - mirrored.x2) << "row " << r;
    EXPECT_EQ(tip.y2, mirrored.y2) << "row " << r;
  }
}

}  // namespace
}  // namespace vx
