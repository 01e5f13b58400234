// The splash: thirteen rising bands of slightly tilted water lines across the
// view.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "tests/data/instruments/stored_tables.h"
#include "tests/data/instruments/view_regions.h"

namespace vx {
namespace {

using test::inView;
using test::StoredSegment;
using test::storedTable;

struct Band {
  int number;
  int firstRow;
  int lastRow;
  int top;  // screen rows covered
  int bottom;
  int left;  // screen columns covered
  int right;
};

constexpr Band kBands[] = {
    {1, 1, 7, 129, 133, 0, 319},     {2, 8, 13, 120, 124, 0, 319},  {3, 14, 24, 111, 116, 0, 319},
    {4, 25, 34, 102, 109, 0, 319},   {5, 35, 45, 91, 101, 0, 319},  {6, 46, 54, 80, 92, 0, 319},
    {7, 55, 64, 75, 81, 0, 319},     {8, 65, 74, 64, 74, 0, 319},   {9, 75, 84, 52, 67, 0, 319},
    {10, 85, 94, 46, 59, 0, 319},    {11, 95, 107, 39, 46, 0, 319}, {12, 108, 115, 29, 34, 53, 266},
    {13, 116, 125, 21, 25, 50, 270},
};

class SplashTable : public ::testing::Test {
 protected:
  const StoredSegment& row(int r) const { return rows_[static_cast<std::size_t>(r - 1)]; }
  std::vector<StoredSegment> rows_ = storedTable("splashTable");
};

TEST_F(SplashTable, TellingRows) {
  ASSERT_EQ(rows_.size(), 125u);
  EXPECT_EQ(row(1), (StoredSegment{0, 133, 31, 129}));
  EXPECT_EQ(row(7), (StoredSegment{286, 129, 319, 132}));
  EXPECT_EQ(row(64), (StoredSegment{288, 76, 319, 78}));
  EXPECT_EQ(row(125), (StoredSegment{257, 23, 270, 21}));
}

// Each band covers exactly its screen rows and columns: the side windows and
// the windscreen from edge to edge, the two top bands the given columns.
TEST_F(SplashTable, EachBandCoversItsRowsAndColumnsOfTheScreen) {
  ASSERT_EQ(rows_.size(), 125u);
  for (const Band& band : kBands) {
    int top = 199, bottom = 0, left = 319, right = 0;
    for (int r = band.firstRow; r <= band.lastRow; ++r) {
      top = std::min({top, row(r).y1, row(r).y2});
      bottom = std::max({bottom, row(r).y1, row(r).y2});
      left = std::min({left, row(r).x1, row(r).x2});
      right = std::max({right, row(r).x1, row(r).x2});
    }
    EXPECT_EQ(top, band.top) << "band " << band.number;
    EXPECT_EQ(bottom, band.bottom) << "band " << band.number;
    EXPECT_EQ(left, band.left) << "band " << band.number;
    EXPECT_EQ(right, band.right) << "band " << band.number;
  }
  EXPECT_EQ(kBands[12].lastRow, 125);
}

TEST_F(SplashTable, WaterLinesAreSlightlyTilted) {
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const auto& s = rows_[i];
    EXPECT_LE(4 * std::abs(s.y2 - s.y1), std::abs(s.x2 - s.x1)) << "row " << i + 1 << " " << s;
  }
}

// The lines are drawn and erased over everything, so they keep to the glass:
// every pixel of every line is on the view or within two columns of it.
TEST_F(SplashTable, WaterLinesKeepToTheGlass) {
  auto nearView = [](int x, int y) {
    for (int dx = -2; dx <= 2; ++dx) {
      if (inView(x + dx, y)) return true;
    }
    return false;
  };
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const auto& s = rows_[i];
    const int steps = std::max(std::abs(s.x2 - s.x1), std::abs(s.y2 - s.y1));
    for (int k = 0; k <= steps; ++k) {
      const int x = s.x1 + (s.x2 - s.x1) * k / std::max(steps, 1);
      const int y = s.y1 + (s.y2 - s.y1) * k / std::max(steps, 1);
      ASSERT_TRUE(nearView(x, y)) << "row " << i + 1 << " " << s << " at (" << x << ", " << y << ")";
    }
  }
}

}  // namespace
}  // namespace vx
