#pragma once
// The two windows the lines are drawn in, the view and the attitude
// indicator's face, with what their mask lets through; the colours as the
// lines write them. Internal to video/.

#include <algorithm>
#include <array>
#include <cstddef>

#include "video/line_plan.h"

namespace vx::video_lines {

// The first and last rows a view line may touch; rows 15 and 176 hold no view
// bytes, so in effect the line shows in rows 16..175.
inline constexpr int kViewTop = 15;
inline constexpr int kViewBottom = 176;

// The attitude indicator's window.
inline constexpr int kAdiLeft = 102;
inline constexpr int kAdiRight = 148;
inline constexpr int kAdiTop = 128;
inline constexpr int kAdiBottom = 166;

// Coordinates are the game's 16-bit values; wider ones are held to that range
// so that a line's walk stays finite and its sums cannot overflow.
constexpr int to16(int value) { return std::clamp(value, -32768, 32767); }

extern const Window kViewWindow;
extern const Window kAdiWindow;

// Colour c in every pixel of two bytes, as the pixel mask table writes it.
extern const std::array<unsigned, 4> kColourPairs;
inline unsigned colourPairOf(int colour) { return kColourPairs[static_cast<std::size_t>(colour & 3)]; }

// Ends held to 16 bits; false when the line lies wholly off the rows of the view.
inline bool viewLineShows(int& x1, int& y1, int& x2, int& y2) {
  x1 = to16(x1);
  y1 = to16(y1);
  x2 = to16(x2);
  y2 = to16(y2);
  return !((y1 <= kViewTop && y2 < kViewTop) || (y1 >= kViewBottom && y2 > kViewBottom));
}

// The same for the indicator's window.
inline bool adiLineShows(int& x1, int& y1, int& x2, int& y2) {
  x1 = to16(x1);
  y1 = to16(y1);
  x2 = to16(x2);
  y2 = to16(y2);
  return !((x1 <= kAdiLeft && x2 < kAdiLeft) || (x1 >= kAdiRight && x2 > kAdiRight) ||
           (y1 <= kAdiTop && y2 < kAdiTop) || (y1 >= kAdiBottom && y2 > kAdiBottom));
}

}  // namespace vx::video_lines
