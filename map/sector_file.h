#pragma once
// The text of a sector map file read into the segments it draws, with what is
// wrong in it. A pure function: text in, segments and problems out, so that it
// can be tested and fuzzed apart from the screen and the files.
//
// The format: line 1 holds N, the number of segments; lines 2 .. N + 1 hold one
// segment each as "x1,y1,x2,y2,colour". A segment line is split at its first
// four commas (the colour is the rest of the line). Every field is a decimal
// number, blanks around it allowed, rounded to the nearest integer (a half to
// the even neighbour). Lines after line N + 1 are not read.
//
// Damaged files are read as far as they make sense:
//  - a count that is not a number, or is negative, counts as 0;
//  - a count larger than the lines present draws the lines present;
//  - a segment line with fewer than four commas, a field that is not a number,
//    a coordinate outside 16 bits or a colour other than 0, 1 and 2 is skipped
//    (colour 3 is the frame's: it would stop the fill that clears the window);
//  - a text longer than kMaxSectorFileBytes is too large to be a map and gives
//    no segment at all.
// Each of these is one problem, with the number of the line it is on (0 for
// the file as a whole).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

// A map of the 62 x 35 window needs a few hundred segments at most, under 20
// bytes each; a file far beyond that is not a map.
inline constexpr std::size_t kMaxSectorFileBytes = 64 * 1024;

struct SectorSegment {
  std::int16_t x1 = 0;
  std::int16_t y1 = 0;
  std::int16_t x2 = 0;
  std::int16_t y2 = 0;
  int colour = 0;  // 0, 1 or 2
  bool operator==(const SectorSegment&) const = default;
};

struct SectorFileProblem {
  int line = 0;  // 1 is the count line; 0 the file as a whole
  std::string what;
  bool operator==(const SectorFileProblem&) const = default;
};

struct SectorFileContents {
  std::vector<SectorSegment> segments;  // in the order of the file
  std::vector<SectorFileProblem> problems;
};

SectorFileContents readSectorFile(std::string_view text);

}  // namespace vx
