// The sector map reader: any text reads into segments that can be drawn
// (colours 0 to 2) and problems that name their lines, never more segments
// than the text has lines.
#include <algorithm>
#include <string_view>

#include "map/sector_file.h"
#include "tests/fuzz/fuzz_backend.h"

using namespace vx;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const SectorFileContents contents = readSectorFile(text);
  const auto lineEnds =
      static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }));
  VX_FUZZ_CHECK(contents.segments.size() <= lineEnds + 1);
  for (const SectorSegment& segment : contents.segments) VX_FUZZ_CHECK(segment.colour >= 0 && segment.colour <= 2);
  for (const SectorFileProblem& problem : contents.problems) {
    VX_FUZZ_CHECK(problem.line >= 0);
    VX_FUZZ_CHECK(!problem.what.empty());
  }
  return 0;
}
