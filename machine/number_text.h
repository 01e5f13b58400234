#pragma once
// Numbers as the period language wrote and read them.
//  - numberText: a leading blank for zero and positive values, "-" for negative
//    ones, no leading zero before the point (".5"), up to 7 significant digits:
//    " 12", "-1", " .5".
//  - printedNumber: the same followed by one blank, as PRINT wrote numbers: " 1 ".
//  - leadingNumber: the decimal number at the start of a text, blanks before it
//    skipped; a text without one reads as 0.
//  - roundHalfEven: to the nearest integer, a half to the even neighbour.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace vx {

std::string numberText(double value);
std::string printedNumber(double value);
double leadingNumber(std::string_view text);

// Inline: the passes round every end of every line they draw.
inline double roundHalfEven(double value) {
  // The processor's own rounding (to nearest, ties to even: the program never
  // sets another; rint, not nearbyint, which saves and restores the floating
  // point state at every call). A value rounded to zero is +0, as a
  // floor-and-fraction form gives, but for -0 itself.
  const double rounded = std::rint(value);
  return rounded == 0.0 && value != 0.0 ? 0.0 : rounded;
}

// Rounded to the nearest integer (a half to even) and held in 16 bits; values
// beyond the range are clamped to -32768 or 32767 (`overflowed` tells).
inline std::int16_t toInt16(double value, bool* overflowed = nullptr) {
  const double rounded = std::isnan(value) ? 0.0 : roundHalfEven(value);
  const bool outside = rounded < -32768.0 || rounded > 32767.0 || std::isnan(value);
  if (overflowed != nullptr) *overflowed = outside;
  return static_cast<std::int16_t>(std::clamp(rounded, -32768.0, 32767.0));
}

// A pixel coordinate from a fractional value, rounded as above; far values are
// clamped to a range well outside the screen so that they stay harmless.
inline int pixelCoordinate(double value) {
  constexpr double kFar = 30000.0;  // far off the screen, and still safe to step through
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::clamp(roundHalfEven(value), -kFar, kFar));
}

}  // namespace vx
