// The cockpit mask: every byte frame (1) unless the view-region table opens it
// to the view (0) or the face table of the attitude indicator gives its code.

#include <string>

#include "tools/common/source_text.h"
#include "tools/video/video_sources.h"

namespace vx::tools {
namespace {

constexpr std::uint8_t kView = 0;
constexpr std::uint8_t kFrame = 1;
constexpr std::uint8_t kFace = 2;
constexpr std::uint8_t kSymbol = 9;

// Even rows lie in the first bank, odd rows 8192 bytes further on: row 3, column 5 is 8192 + 80 +
// 5 = 8277.
int maskOffset(int row, int column) { return (row % 2) * 8192 + (row / 2) * kMaskColumns + column; }

// Opens the listed spans in a mask already filled with frame codes. The row ranges must run from 0
// to 199 without gap or repeat, so a forgotten row is reported instead of silently staying frame;
// a range with nothing open says "none".
void readViewRegions(const SourceText& source, CockpitMaskBytes& mask) {
  int nextRow = 0;
  for (const SourceLine& line : source.lines()) {
    LineReader reader(source, line);
    const auto rows = reader.range(0, kMaskRows - 1, "row");
    if (rows.first != nextRow) {
      reader.fail("rows " + std::to_string(rows.first) + "-" + std::to_string(rows.last) + " do not follow row " +
                  std::to_string(nextRow - 1));
    }
    nextRow = rows.last + 1;
    if (reader.acceptWord("none")) {
      reader.expectEnd();
      continue;
    }
    // With -2 the test below lets a first span begin at column 0.
    int previousEnd = -2;
    do {
      const auto span = reader.range(0, kMaskColumns - 1, "byte column");
      // Spans must ascend with at least one frame byte between them: after 3-10 the next may begin
      // at 12, but not at 11.
      if (span.first <= previousEnd + 1) {
        reader.fail("span " + std::to_string(span.first) + "-" + std::to_string(span.last) +
                    " overlaps or touches the span before it");
      }
      previousEnd = span.last;
      for (int row = rows.first; row <= rows.last; ++row) {
        for (int column = span.first; column <= span.last; ++column) {
          mask[static_cast<std::size_t>(maskOffset(row, column))] = kView;
        }
      }
    } while (reader.accept(','));
    reader.expectEnd();
  }
  // Catches a table that stops early, and an empty one, for which the loop never runs.
  if (nextRow != kMaskRows) {
    source.fail("the table ends at row " + std::to_string(nextRow - 1) + ", not at row 199");
  }
}

// 1, 2 and 9 are codes; any other face code is a rim pattern in which each
// pixel's two bits are both set (may be drawn) or both clear (kept).
bool isFaceCode(int code) {
  // These come before the pair test, which would turn them down: 1 holds the pair 01.
  if (code == kFrame || code == kFace || code == kSymbol) return true;
  // All pairs of 0 are clear, so the loop would accept it, but 0 already means view.
  if (code == 0) return false;
  // For example 3C has the pairs 0, 3, 3, 0 and passes; 1C has 0, 3, 1 and fails at the third.
  for (int shift = 0; shift < 8; shift += 2) {
    const int pair = (code >> shift) & 3;
    if (pair != 0 && pair != 3) return false;
  }
  return true;
}

// The first line sets the column range, and each later line gives a row number and one code for
// every column in it.
void readFace(const SourceText& source, CockpitMaskBytes& mask) {
  const auto& lines = source.lines();
  if (lines.empty()) source.fail("no \"columns\" line");
  LineReader header(source, lines.front());
  header.expectWord("columns");
  const auto columns = header.range(0, kMaskColumns - 1, "byte column");
  header.expectEnd();

  int previousRow = -1;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    LineReader reader(source, lines[i]);
    const int row = reader.integer(0, kMaskRows - 1, "row");
    // The first row may be any; those after it must follow one by one, so no row of the face is
    // written twice.
    if (previousRow >= 0 && row != previousRow + 1) {
      reader.fail("row " + std::to_string(row) + " does not follow row " + std::to_string(previousRow));
    }
    previousRow = row;
    for (int column = columns.first; column <= columns.last; ++column) {
      const int code = reader.hexByte("code for byte column " + std::to_string(column));
      if (!isFaceCode(code)) {
        reader.fail("code " + hex2(code) + " at byte column " + std::to_string(column) +
                    " is neither 01, 02, 09 nor a rim pattern of whole pixels");
      }
      auto& byte = mask[static_cast<std::size_t>(maskOffset(row, column))];
      // A face code may only replace a frame byte. This finds overlaps with the view only because
      // the view regions were read before.
      if (byte != kFrame) {
        reader.fail("byte column " + std::to_string(column) + " of row " + std::to_string(row) +
                    " is already open to the view");
      }
      byte = static_cast<std::uint8_t>(code);
    }
    reader.expectEnd();
  }
  if (previousRow < 0) source.fail("no rows");
}

}  // namespace

CockpitMaskBytes buildCockpitMask(const SourceText& viewRegions, const SourceText& face) {
  CockpitMaskBytes mask{};
  mask.fill(kFrame);  // also the 192 bytes between the banks, which hold no pixels
  // The view comes first: readFace checks its bytes against the spans opened here, while
  // readViewRegions overwrites without looking.
  readViewRegions(viewRegions, mask);
  readFace(face, mask);
  return mask;
}

}  // namespace vx::tools
