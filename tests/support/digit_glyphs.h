#pragma once
// The 3 x 5 glyphs that the panel's digit paths must give, row by row
// (X colour 1, . colour 0 or untouched), written out apart from the data so
// that tests can hold the paths against them.

#include <array>
#include <string_view>

namespace vx::test {

inline constexpr std::array<std::array<std::string_view, 5>, 10> kDigitGlyphs = {{
    {".X.", "X.X", "X.X", "X.X", ".X."},
    {".X.", "XX.", ".X.", ".X.", "XXX"},
    {".X.", "X.X", "..X", ".X.", "XXX"},
    {"XXX", "..X", ".X.", "..X", "XX."},
    {"X.X", "X.X", "XXX", "..X", "..X"},
    {"XXX", "X..", "XX.", "..X", "XX."},
    {".X.", "X..", "XX.", "X.X", ".X."},
    {"XXX", "..X", ".X.", ".X.", ".X."},
    {".X.", "X.X", ".X.", "X.X", "XXX"},
    {".XX", "X.X", ".XX", "..X", "..X"},
}};

}  // namespace vx::test
