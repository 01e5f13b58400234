#include "backends/common/settings_nesting.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace vx {

namespace {

// The byte after the string that begins at `at` with its quote: "…", '…',
// """…""" or '''…''' (the line's end for one left open, which the library
// refuses). Only the basic strings ("…") have escapes.
std::size_t afterString(std::string_view line, std::size_t at) {
  const char quote = line[at];
  const bool escapes = quote == '"';
  const bool multiLine = line.substr(at, 3) == std::string_view(quote == '"' ? "\"\"\"" : "'''");
  std::size_t i = at + (multiLine ? 3 : 1);
  while (i < line.size()) {
    if (escapes && line[i] == '\\') {
      i += 2;
    } else if (line[i] != quote) {
      ++i;
    } else if (!multiLine) {
      return i + 1;
    } else {
      // Three quotes end it, and the one or two just before them are its own.
      std::size_t run = 0;
      while (i + run < line.size() && line[i + run] == quote) ++run;
      if (run >= 3) return i + run;
      i += run;
    }
  }
  return line.size();
}

}  // namespace

int settingsLineDepth(std::string_view line, int limit) {
  // An open array or inline table, and the depth outside it.
  struct Open {
    char bracket;
    int depthOutside;
  };
  std::vector<Open> open;
  int depth = 0;
  bool inKey = true;  // each '.' of a key opens a table
  std::size_t i = line.find_first_not_of(" \t");
  if (i == std::string_view::npos) return 0;
  if (line[i] == '[') {
    const bool list = line.compare(i, 2, "[[") == 0;
    depth = list ? 2 : 1;
    i += list ? 2 : 1;
  }
  int deepest = depth;
  while (i < line.size() && deepest <= limit) {
    const char c = line[i];
    if (c == '"' || c == '\'') {
      i = afterString(line, i);
      continue;
    }
    if (c == '#') break;
    ++i;
    switch (c) {
      case '.':
        if (inKey) ++depth;
        break;
      case '=': inKey = false; break;
      case '[':
      case '{':
        open.push_back({c, depth});
        ++depth;
        inKey = c == '{';
        break;
      case ']':
      case '}':
        if (open.empty()) {
          // The header's end (or a stray bracket, which the library refuses):
          // counted as a line of its own from here on.
          depth = 0;
          inKey = true;
        } else {
          depth = open.back().depthOutside;
          open.pop_back();
          inKey = false;
        }
        break;
      case ',':
        // The next key of an inline table.
        if (!open.empty() && open.back().bracket == '{') {
          depth = open.back().depthOutside + 1;
          inKey = true;
        }
        break;
      default: break;
    }
    deepest = std::max(deepest, depth);
  }
  return std::min(deepest, limit + 1);
}

}  // namespace vx
