// A line picture: numbered rows of free segments, every point inside the box
// the picture declares.

#include <string>

#include "tools/instruments/instrument_sources.h"

namespace vx::tools {

// The header comes first because it fixes the row count and the box against which all later lines
// are checked.
SegmentRows readPicture(const SourceText& source) {
  const auto& lines = source.lines();
  if (lines.empty()) source.fail("no \"picture\" line");
  LineReader header(source, lines.front());
  header.expectWord("picture");
  SegmentRows picture;
  picture.name = header.word("picture name");
  header.expectWord("rows");
  const int rowCount = header.integer(1, 1000, "row count");
  header.expectWord("within");
  header.expectWord("x");
  // The declared box must itself lie within columns 0 to 319 and rows 0 to 199; its inclusive ends
  // then become the limits for each point.
  const auto xs = header.range(0, 319, "column");
  header.expectWord("y");
  const auto ys = header.range(0, 199, "row");
  header.expectEnd();

  for (std::size_t i = 1; i < lines.size(); ++i) {
    LineReader reader(source, lines[i]);
    const int row = reader.integer(1, 1000, "row number");
    // The rows stored so far give the expected number: after two rows only 3 is accepted, so
    // repeated, skipped and reordered rows all fail.
    if (row != static_cast<int>(picture.rows.size()) + 1) {
      reader.fail("row " + std::to_string(row) + " where row " + std::to_string(picture.rows.size() + 1) +
                  " was expected");
    }
    if (row > rowCount) reader.fail(picture.name + " has only " + std::to_string(rowCount) + " rows");
    // Filled in the order x1, y1, x2, y2: the second pass writes indexes 2 and 3.
    int point[4] = {};
    for (int end = 0; end < 2; ++end) {
      reader.expect('(', "before a point");
      point[2 * end] = reader.integer(xs.first, xs.last, "x");
      reader.expect(',', "between x and y");
      point[2 * end + 1] = reader.integer(ys.first, ys.last, "y");
      reader.expect(')', "after a point");
    }
    reader.expectEnd();
    picture.rows.push_back(Segment{point[0], point[1], point[2], point[3]});
  }
  // Surplus rows were refused in the loop, so this catches a picture that stops early.
  if (static_cast<int>(picture.rows.size()) != rowCount) {
    source.fail(picture.name + " declares " + std::to_string(rowCount) + " rows but gives " +
                std::to_string(picture.rows.size()));
  }
  return picture;
}

}  // namespace vx::tools
