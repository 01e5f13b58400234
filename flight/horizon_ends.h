#pragma once
// Where the sloping horizon meets the edges of the screen: the two ends that the
// horizon tick draws and the attitude indicator scales.

#include <cstdint>

namespace vx {

struct HorizonEnds {
  std::int16_t x1, y1, x2, y2;
};

// The line through (160, centreRow) with `slope` rows down per column: from the
// left edge (or where it crosses row 0 or 199 first) to the right edge (or
// where it crosses row 199 or 0). Far columns are held to 16 bits.
HorizonEnds slopedHorizonEnds(std::int16_t centreRow, float slope);

}  // namespace vx
