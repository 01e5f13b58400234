#pragma once
// A problem the player must see (a record that cannot be read or written, a
// printer that cannot print): reported to the backend and printed on the
// screen word by word, so that the 40- or 80-column rows break between words.

#include <string_view>

namespace vx {

class Platform;

// Prints `text` from the cursor, a word a piece; a word longer than a row
// still wraps by character. Ends the line.
void printWords(Platform& pf, std::string_view text);

// reportProblem, then printWords.
void showProblem(Platform& pf, std::string_view message);

}  // namespace vx
