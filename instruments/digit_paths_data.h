#pragma once
// The drawing paths of the digits 0..9 of the panel readouts, generated at build
// time from data/instruments/digit_paths.txt. Each path draws its 3 x 5 glyph
// from the top-left pixel of its cell and ends four columns to the right, so the
// paths of a number's digits joined in order draw the number.

#include <array>
#include <string_view>

namespace vx {

extern const std::array<std::string_view, 10> kDigitPathTexts;

}  // namespace vx
