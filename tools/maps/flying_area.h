#pragma once
// The flying area as one description, and the two maps made from it: the
// whole-area map of the cockpit picture and the six sector map files.
//
// The description works in area units, three to a column and two to a row of
// the whole-area map, which is exactly the scale of a magnified sector: a
// sector is enlarged three times across and twice down. Area point (x, y) lies
// at column 158 + x / 3, row 129 + y / 2 of the whole-area map, and in the
// sector of column c (0 west, 1 centre, 2 east) and row r (0 north, 1 south)
// at column 158 + x - 60 c, row 129 + y - 34 r of the magnified window.
//
// Description lines ('#' starts a comment):
//   line COLOUR (x, y) (x, y) ...   an open chain of segments
//   loop COLOUR (x, y) (x, y) ...   a closed chain: the last point joins the first
// A line that starts with '(' carries more points of the chain above it.
// Colours are 1 and 2 only: colour 3 is the marker's and the frame's.

#include <array>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vx::tools {

// The map window of the panel, inside its frame.
inline constexpr int kMapLeft = 158;
inline constexpr int kMapRight = 219;
inline constexpr int kMapTop = 129;
inline constexpr int kMapBottom = 163;

// Area units per pixel of the whole-area map, and the size of a sector.
inline constexpr int kAreaUnitsPerColumn = 3;
inline constexpr int kAreaUnitsPerRow = 2;
inline constexpr int kSectorWidth = 60;                                         // 20 columns of the whole-area map
inline constexpr int kSectorHeight = 34;                                        // 17 rows
inline constexpr int kAreaMaxX = (kMapRight - kMapLeft) * kAreaUnitsPerColumn;  // 183
inline constexpr int kAreaMaxY = (kMapBottom - kMapTop) * kAreaUnitsPerRow;     // 68

struct AreaPoint {
  int x = 0;
  int y = 0;
};

struct AreaChain {
  int colour = 1;
  bool closed = false;
  int lineNumber = 0;
  std::vector<AreaPoint> points;
};

struct FlyingArea {
  std::vector<AreaChain> chains;
};

struct AreaError {
  int lineNumber = 0;
  std::string message;
};

std::variant<FlyingArea, AreaError> parseFlyingArea(std::string_view text);

struct Sector {
  std::string_view name;
  int column;  // 0 west, 1 centre, 2 east
  int row;     // 0 north, 1 south
};

inline constexpr std::array<Sector, 6> kSectors{
    {{"NW", 0, 0}, {"NC", 1, 0}, {"NE", 2, 0}, {"SW", 0, 1}, {"SC", 1, 1}, {"SE", 2, 1}}};

// A segment in screen pixels, as a sector file line holds it.
struct MapSegment {
  int x1 = 0;
  int y1 = 0;
  int x2 = 0;
  int y2 = 0;
  int colour = 1;
  bool operator==(const MapSegment&) const = default;
};

// The segments of the whole-area map, in the pixels of the window.
std::vector<MapSegment> wholeMapSegments(const FlyingArea& area);

// The segments of one magnified sector: every part of the area that the window
// shows for it, clipped to the window.
std::vector<MapSegment> sectorSegments(const FlyingArea& area, const Sector& sector);

// The text of a sector map file: the count, then "x1,y1,x2,y2,colour" lines,
// every line ended by CR LF.
std::string sectorFileText(const std::vector<MapSegment>& segments);

}  // namespace vx::tools
