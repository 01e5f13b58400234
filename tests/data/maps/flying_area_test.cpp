// The description of the flying area and the two maps made from it: how it is
// read, where its faults are reported, and how a chain is cut into the
// sectors it crosses.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/maps/flying_area.h"

namespace vx::tools {

void PrintTo(const MapSegment& s, std::ostream* out) {
  *out << s.x1 << "," << s.y1 << "," << s.x2 << "," << s.y2 << "," << s.colour;
}

namespace {

FlyingArea parsed(const std::string& text) {
  auto result = parseFlyingArea(text);
  if (const auto* error = std::get_if<AreaError>(&result)) {
    ADD_FAILURE() << "line " << error->lineNumber << ": " << error->message;
    return {};
  }
  return std::get<FlyingArea>(result);
}

const Sector& sector(std::string_view name) {
  for (const Sector& s : kSectors)
    if (s.name == name) return s;
  throw std::logic_error("no sector");
}

TEST(FlyingArea, ReadsChainsLoopsAndContinuedPoints) {
  const auto area = parsed(
      "# a comment\n"
      "line 1 (0, 0) (3, 0)  # after the points\r\n"
      "       (6, 2)\n"
      "\n"
      "loop 2 (10, 10) (13, 10) (13, 12)\n");
  ASSERT_EQ(area.chains.size(), 2u);
  EXPECT_EQ(area.chains[0].points.size(), 3u);
  EXPECT_FALSE(area.chains[0].closed);
  EXPECT_TRUE(area.chains[1].closed);
  EXPECT_EQ(area.chains[1].colour, 2);
  // A loop joins its last point to its first: three segments for three points.
  EXPECT_EQ(wholeMapSegments(area).size(), 2u + 3u);
}

TEST(FlyingArea, NamesTheLineOfEachFault) {
  const struct {
    const char* text;
    int line;
    const char* says;
  } cases[] = {
      {"line 3 (0, 0) (1, 1)\n", 1, "colours 1 and 2"},
      {"line 1 (0, 0)\n(184, 0)\n", 2, "outside the area"},
      {"\n(1, 1) (2, 2)\n", 2, "before any line"},
      {"line 1 (0, 0) (1 1)\n", 1, "(x, y)"},
      {"curve 1 (0, 0) (1, 1)\n", 1, "expected line, loop"},
      {"line 1 (0, 0) (1, 1)\nloop 1 (5, 5) (6, 6)\n", 2, "three points"},
      {"line 1 (0, 69) (1, 1)\n", 1, "outside the area"},
  };
  for (const auto& c : cases) {
    const auto result = parseFlyingArea(c.text);
    const auto* error = std::get_if<AreaError>(&result);
    ASSERT_NE(error, nullptr) << c.text;
    EXPECT_EQ(error->lineNumber, c.line) << c.text;
    EXPECT_NE(error->message.find(c.says), std::string::npos) << c.text << " gives: " << error->message;
  }
}

TEST(FlyingArea, TheWholeAreaMapIsAThirdAcrossAndAHalfDown) {
  const auto area = parsed("line 1 (0, 0) (183, 68)\nline 2 (90, 20) (91, 21)\n");
  const auto segments = wholeMapSegments(area);
  ASSERT_EQ(segments.size(), 2u);
  EXPECT_EQ(segments[0], (MapSegment{158, 129, 219, 163, 1}));
  // (90, 20) and (91, 21): 30 and 30.33 columns, 10 and 10.5 rows, a half
  // going to the even neighbour.
  EXPECT_EQ(segments[1], (MapSegment{188, 139, 188, 139, 2}));
}

// A coast running right across the north: each northern sector shows its part
// from edge to edge at one area unit a pixel, the parts meeting where the
// sectors meet; the southern sectors show nothing of it.
TEST(FlyingArea, AChainIsCutAtTheSectorEdgesAndEachPartFillsItsWindow) {
  const auto area = parsed("line 1 (0, 10) (183, 10)\n");
  for (const char* name : {"NW", "NC"}) {
    const auto segments = sectorSegments(area, sector(name));
    ASSERT_EQ(segments.size(), 1u) << name;
    EXPECT_EQ(segments[0], (MapSegment{158, 139, 219, 139, 1})) << name;
  }
  const auto east = sectorSegments(area, sector("NE"));
  ASSERT_EQ(east.size(), 1u);
  EXPECT_EQ(east[0], (MapSegment{158, 139, 219, 139, 1}));
  for (const char* name : {"SW", "SC", "SE"}) EXPECT_TRUE(sectorSegments(area, sector(name)).empty()) << name;
}

TEST(FlyingArea, ASlantedSegmentIsClippedWhereItLeavesEachSector) {
  // From (50, 20) in NW to (70, 40) in SC, along y = x - 30: NW shows it up to
  // its window's right edge (61, 31), NC from (60, 30) down to its bottom edge
  // (64, 34), where SC takes it on; SW shows none of it.
  const auto area = parsed("line 2 (50, 20) (70, 40)\n");
  const struct {
    const char* sector;
    MapSegment part;
  } parts[] = {{"NW", {208, 149, 219, 160, 2}}, {"NC", {158, 159, 162, 163, 2}}, {"SC", {162, 129, 168, 135, 2}}};
  for (const auto& p : parts) {
    const auto segments = sectorSegments(area, sector(p.sector));
    ASSERT_EQ(segments.size(), 1u) << p.sector;
    EXPECT_EQ(segments[0], p.part) << p.sector;
  }
  EXPECT_TRUE(sectorSegments(area, sector("SW")).empty());
}

TEST(FlyingArea, ASectorFileIsItsCountThenOneLinePerSegment) {
  EXPECT_EQ(sectorFileText({{160, 140, 200, 140, 2}, {158, 129, 219, 163, 1}}),
            "2\r\n160,140,200,140,2\r\n158,129,219,163,1\r\n");
  EXPECT_EQ(sectorFileText({}), "0\r\n");
}

}  // namespace
}  // namespace vx::tools
