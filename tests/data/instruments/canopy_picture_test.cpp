// The shattered canopy: four ringed bullet holes with cracks running out of
// them, three in the windscreen and one in the right side window.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/data/instruments/stored_tables.h"
#include "tests/data/instruments/view_regions.h"

namespace vx {
namespace {

using test::inRightSideWindow;
using test::inView;
using test::inWindscreen;
using test::StoredSegment;
using test::storedTable;

struct Hole {
  int ringFirst;
  int ringLast;
  int cracksFirst;
  int cracksLast;
  int x;
  int y;
  bool inWindscreen;  // else in the right side window
};

constexpr Hole kHoles[] = {
    {1, 10, 11, 46, 94, 45, true},
    {47, 55, 56, 83, 161, 70, true},
    {84, 92, 93, 115, 225, 98, true},
    {116, 124, 125, 167, 277, 124, false},
};

class CanopyPicture : public ::testing::Test {
 protected:
  const StoredSegment& row(int r) const { return rows_[static_cast<std::size_t>(r - 1)]; }
  static bool startsWherePreviousEnded(const StoredSegment& previous, const StoredSegment& s) {
    return s.x1 == previous.x2 && s.y1 == previous.y2;
  }
  std::vector<StoredSegment> rows_ = storedTable("canopyPicture");
};

TEST_F(CanopyPicture, AllRowsLieWithinTheCanopy) {
  ASSERT_EQ(rows_.size(), 167u);
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    for (const auto& [x, y] : {std::pair{rows_[i].x1, rows_[i].y1}, std::pair{rows_[i].x2, rows_[i].y2}}) {
      EXPECT_GE(x, 67) << "row " << i + 1;
      EXPECT_LE(x, 317) << "row " << i + 1;
      EXPECT_GE(y, 21) << "row " << i + 1;
      EXPECT_LE(y, 151) << "row " << i + 1;
    }
  }
}

TEST_F(CanopyPicture, TellingRows) {
  ASSERT_EQ(rows_.size(), 167u);
  EXPECT_EQ(row(1), (StoredSegment{88, 45, 88, 43}));
  EXPECT_EQ(row(18), (StoredSegment{71, 47, 71, 47}));  // a single point
  EXPECT_EQ(row(47), (StoredSegment{154, 71, 155, 68}));
  EXPECT_EQ(row(84), (StoredSegment{219, 99, 219, 96}));
  EXPECT_EQ(row(116), (StoredSegment{270, 125, 270, 122}));
  EXPECT_EQ(row(167), (StoredSegment{307, 104, 317, 102}));
}

// A ring is one chain of segments close round its hole, with points on every
// side of it; the second hole's ring closes on itself.
TEST_F(CanopyPicture, EachRingSurroundsItsHole) {
  ASSERT_EQ(rows_.size(), 167u);
  for (const Hole& hole : kHoles) {
    SCOPED_TRACE("ring of the hole near (" + std::to_string(hole.x) + ", " + std::to_string(hole.y) + ")");
    bool left = false, right = false, above = false, below = false;
    for (int r = hole.ringFirst; r <= hole.ringLast; ++r) {
      if (r > hole.ringFirst) {
        EXPECT_TRUE(startsWherePreviousEnded(row(r - 1), row(r))) << "row " << r;
      }
      const double distance = std::hypot(row(r).x1 - hole.x, row(r).y1 - hole.y);
      EXPECT_GE(distance, 3.0) << "row " << r;
      EXPECT_LE(distance, 10.0) << "row " << r;
      left = left || row(r).x1 < hole.x;
      right = right || row(r).x1 > hole.x;
      above = above || row(r).y1 < hole.y;
      below = below || row(r).y1 > hole.y;
    }
    EXPECT_TRUE(left && right && above && below);
  }
  EXPECT_EQ(row(55).x2, row(47).x1);
  EXPECT_EQ(row(55).y2, row(47).y1);
}

// Cracks run out of each ring, mostly as chains, well beyond the ring.
TEST_F(CanopyPicture, CracksRunOutOfTheRingsMostlyAsChains) {
  ASSERT_EQ(rows_.size(), 167u);
  for (const Hole& hole : kHoles) {
    SCOPED_TRACE("cracks of the hole near (" + std::to_string(hole.x) + ", " + std::to_string(hole.y) + ")");
    int chained = 0;
    int fromRing = 0;
    double reach = 0.0;
    for (int r = hole.cracksFirst; r <= hole.cracksLast; ++r) {
      if (startsWherePreviousEnded(row(r - 1), row(r))) ++chained;
      for (int k = hole.ringFirst; k <= hole.ringLast; ++k) {
        if (row(r).x1 == row(k).x1 && row(r).y1 == row(k).y1) {
          ++fromRing;
          break;
        }
      }
      reach = std::max(reach, std::hypot(row(r).x2 - hole.x, row(r).y2 - hole.y));
    }
    const int cracks = hole.cracksLast - hole.cracksFirst + 1;
    EXPECT_GT(2 * chained, cracks);
    EXPECT_GE(fromRing, 3);
    EXPECT_GE(reach, 25.0);
  }
}

// The cracks are in the glass: every crack ends on the view, in the pane of
// its hole. (The third hole sits at the edge of the windscreen, so its ring
// crosses onto the frame.)
TEST_F(CanopyPicture, CracksEndOnTheGlassOfTheirPane) {
  ASSERT_EQ(rows_.size(), 167u);
  for (const Hole& hole : kHoles) {
    for (int r = hole.cracksFirst; r <= hole.cracksLast; ++r) {
      const auto& s = row(r);
      EXPECT_TRUE(inView(s.x2, s.y2)) << "row " << r << " " << s;
      if (hole.inWindscreen) {
        EXPECT_TRUE(inWindscreen(s.x2, s.y2)) << "row " << r << " " << s;
      } else {
        EXPECT_TRUE(inRightSideWindow(s.x2, s.y2)) << "row " << r << " " << s;
      }
    }
  }
}

TEST_F(CanopyPicture, SomeRowsAreSinglePoints) {
  int points = 0;
  for (const auto& s : rows_) points += (s.x1 == s.x2 && s.y1 == s.y2) ? 1 : 0;
  EXPECT_GE(points, 2);
  EXPECT_LT(points, 20);
}

}  // namespace
}  // namespace vx
