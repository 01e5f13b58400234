// The pixel mask table: for each pixel of a byte the AND byte that clears it
// and the OR bytes that set each colour. Each row is checked against the byte
// layout, so a slip in the table fails the build.

#include <string>

#include "tools/common/source_text.h"
#include "tools/video/video_sources.h"

namespace vx::tools {

std::array<PixelMaskRow, 4> readPixelMasks(const SourceText& source) {
  std::array<PixelMaskRow, 4> rows{};
  int expected = 0;
  for (const SourceLine& line : source.lines()) {
    LineReader reader(source, line);
    const int pixel = reader.integer(0, 3, "x mod 4");
    if (pixel != expected) reader.fail("expected the row for x mod 4 = " + std::to_string(expected));
    ++expected;
    const int shift = 6 - 2 * pixel;
    PixelMaskRow& row = rows[static_cast<std::size_t>(pixel)];
    const int andByte = reader.hexByte("AND byte");
    if (andByte != (0xFF & ~(3 << shift))) {
      reader.fail("AND byte " + hex2(andByte) + " does not clear exactly pixel " + std::to_string(pixel) +
                  " of the byte");
    }
    row.andByte = static_cast<std::uint8_t>(andByte);
    for (int colour = 0; colour < 4; ++colour) {
      const int orByte = reader.hexByte("OR byte");
      if (orByte != colour << shift) {
        reader.fail("OR byte " + hex2(orByte) + " is not colour " + std::to_string(colour) + " in pixel " +
                    std::to_string(pixel));
      }
      row.orBytes[static_cast<std::size_t>(colour)] = static_cast<std::uint8_t>(orByte);
    }
    reader.expectEnd();
  }
  if (expected != 4) source.fail("expected four rows, one for each x mod 4");
  return rows;
}

}  // namespace vx::tools
