#pragma once
// The readable sources of the nine segment tables, parsed and checked: the needle
// tables (pivot and tips) and the two line pictures (free segments).

#include <string>
#include <vector>

#include "tools/common/source_text.h"

namespace vx::tools {

struct Segment {
  int x1 = 0;
  int y1 = 0;
  int x2 = 0;
  int y2 = 0;
};

struct SegmentRows {
  std::string name;
  bool trailingBlank = false;  // each stored line ends in one blank
  std::vector<Segment> rows;   // row 1 first
};

// Every table of the needle file, in the order given there.
std::vector<SegmentRows> readNeedleTables(const SourceText& source);

// The one picture of a picture file.
SegmentRows readPicture(const SourceText& source);

}  // namespace vx::tools
