#pragma once
// Splitting the texts that the program and its tools read line by line.

#include <string_view>
#include <vector>

namespace vx {

// The lines of a text without their line ends (LF or CR LF); line i of the
// result is line i + 1 of the text.
std::vector<std::string_view> splitLines(std::string_view text);

// The words of a line, separated by blanks and tabs.
std::vector<std::string_view> splitWords(std::string_view line);

}  // namespace vx
