// The gauges of the cockpit picture as the game draws on them: faces that
// hold no needle of their own and show the needle the game draws, black where
// needles and bands are erased in colour 0, and stick tracks that hold the
// markers at the ends of their travel.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "machine/number_text.h"
#include "tests/data/instruments/stored_tables.h"
#include "tests/data/pictures/cockpit_picture.h"

namespace vx {
namespace {

using test::cockpit;
using test::linePixels;
using test::pixel;
using test::pointText;
using test::storedTable;

struct Needle {
  const char* table;
  int firstRow, lastRow;  // the rows the game draws
  int colour;             // the needle's colour
};

void PrintTo(const Needle& n, std::ostream* out) { *out << n.table; }

// Needles drawn over a saved face: the face must not already show a needle,
// and the needle must show on it, so hardly any pixel under any row may have
// the needle's colour (the tips may touch the bezel).
constexpr Needle kFaceNeedles[] = {
    {"airspeedNeedleTable", 1, 100, 3},
    {"altLongNeedleTable", 1, 102, 3},
    {"altShortNeedleTable", 1, 101, 3},
    {"headingNeedleTable", 1, 68, 3},
};

class FaceNeedle : public testing::TestWithParam<Needle> {};

TEST_P(FaceNeedle, TheFaceHoldsNoNeedleAndShowsTheGamesOne) {
  const Needle& n = GetParam();
  const auto rows = storedTable(n.table);
  ASSERT_GE(static_cast<int>(rows.size()), n.lastRow);
  for (int row = n.firstRow; row <= n.lastRow; ++row) {
    const auto& s = rows[static_cast<std::size_t>(row - 1)];
    int same = 0;
    for (const auto& [x, y] : linePixels(s.x1, s.y1, s.x2, s.y2))
      if (!(x == s.x1 && y == s.y1) && pixel(cockpit(), x, y) == n.colour) ++same;
    EXPECT_LE(same, 2) << n.table << " row " << row << ": " << same << " pixels under it already have its colour";
  }
}

INSTANTIATE_TEST_SUITE_P(CockpitPicture, FaceNeedle, testing::ValuesIn(kFaceNeedles));

// The climb needle is drawn in colour 0 on its face: nothing under it is black.
TEST(CockpitGauges, TheClimbFaceIsNotBlackUnderTheNeedlesSweep) {
  const auto rows = storedTable("climbNeedleTable");
  for (int row = 8; row <= 28; ++row) {
    const auto& s = rows[static_cast<std::size_t>(row - 1)];
    for (const auto& [x, y] : linePixels(s.x1, s.y1, s.x2, s.y2))
      EXPECT_NE(pixel(cockpit(), x, y), 0) << "climb needle row " << row << " at " << pointText(x, y);
  }
}

// The RPM and fuel needles are erased in colour 0: under them the face is black.
TEST(CockpitGauges, TheRpmAndFuelFacesAreBlackUnderEveryNeedle) {
  for (const char* table : {"rpmNeedleTable", "fuelNeedleTable"}) {
    const auto rows = storedTable(table);
    for (int row = 1; row <= 23; ++row) {
      const auto& s = rows[static_cast<std::size_t>(row - 1)];
      for (const auto& [x, y] : linePixels(s.x1, s.y1, s.x2, s.y2))
        EXPECT_EQ(pixel(cockpit(), x, y), 0) << table << " row " << row << " at " << pointText(x, y);
    }
  }
}

std::set<std::pair<int, int>> throttleBand() {
  std::set<std::pair<int, int>> band;
  for (int p = 251; p <= 305; ++p)
    for (const auto& point :
         linePixels(p, pixelCoordinate(0.4182 * p + 59.0308), p + 1, pixelCoordinate(0.4182 * (p + 1) + 53.6126)))
      band.insert(point);
  for (const auto& point :
       {std::pair{305, 185}, {303, 184}, {301, 183}, {298, 182}, {296, 181}, {293, 180}, {291, 179}, {289, 178},
        {286, 177},          {284, 176}, {281, 175}, {279, 174}, {277, 173}, {274, 172}, {272, 171}, {269, 170},
        {267, 169},          {265, 168}, {262, 167}, {260, 166}, {257, 165}, {255, 164}, {253, 163}})
    band.insert(point);
  return band;
}

std::set<std::pair<int, int>> temperatureBand() {
  std::set<std::pair<int, int>> band;
  for (int t = 16; t <= 69; ++t)
    for (const auto& point :
         linePixels(t, pixelCoordinate(193.3885 - 0.4259 * t), t - 1, pixelCoordinate(187.9626 - 0.4259 * (t - 1))))
      band.insert(point);
  for (const auto& point :
       {std::pair{16, 183}, {18, 182}, {20, 181}, {23, 180}, {25, 179}, {27, 178}, {30, 177}, {32, 176},
        {34, 175},          {37, 174}, {39, 173}, {42, 172}, {44, 171}, {46, 170}, {49, 169}, {51, 168},
        {53, 167},          {56, 166}, {58, 165}, {60, 164}, {63, 163}, {65, 162}, {67, 161}})
    band.insert(point);
  return band;
}

// The bands are drawn in colours 1 and 2 and erased in colour 0, pixel by
// pixel: every pixel they can reach is black in the picture.
TEST(CockpitGauges, TheThrottleAndTemperatureBandsLieOnBlack) {
  for (const auto& [name, band] : {std::pair{"throttle", throttleBand()}, {"temperature", temperatureBand()}}) {
    EXPECT_GT(band.size(), 300u) << name;
    for (const auto& [x, y] : band) EXPECT_EQ(pixel(cockpit(), x, y), 0) << name << " band at " << pointText(x, y);
  }
}

// Every pixel a stick marker reaches, from one end of its travel to the other.
bool inMarkersReach(int x, int y) {
  return (x >= 145 && x <= 177 && y >= 173 && y <= 176) || (x >= 159 && x <= 163 && y >= 177 && y <= 199);
}

// The black middles of the two markers with the stick at its centre (161, 188).
bool inCentredMarkersMiddle(int x, int y) {
  return (x >= 160 && x <= 162 && y >= 173 && y <= 176) || (x >= 159 && x <= 163 && y >= 187 && y <= 189);
}

// The markers reach two pixels beyond the positions' range on each side. All
// of it is track: cyan, the colour the markers leave behind them, but for the
// black middles of the markers at the centre; and the tracks are edged all
// round in one colour that no marker edge uses in the middle of its travel.
TEST(CockpitGauges, TheStickTracksHoldTheMarkersAtTheirExtremes) {
  std::set<int> edge;
  for (int y = 171; y <= 199; ++y)
    for (int x = 143; x <= 179; ++x) {
      if (inMarkersReach(x, y)) {
        EXPECT_EQ(pixel(cockpit(), x, y), inCentredMarkersMiddle(x, y) ? 0 : 1) << "track pixel " << pointText(x, y);
      } else if (inMarkersReach(x - 1, y) || inMarkersReach(x + 1, y) || inMarkersReach(x, y - 1) ||
                 inMarkersReach(x, y + 1)) {
        edge.insert(pixel(cockpit(), x, y));
      }
    }
  EXPECT_EQ(edge.size(), 1u) << "the tracks' edge has several colours";
  EXPECT_FALSE(edge.contains(1)) << "the tracks' edge is cyan, like a marker's edge";
}

}  // namespace
}  // namespace vx
