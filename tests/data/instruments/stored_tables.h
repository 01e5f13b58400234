#pragma once
// Test helper: the stored text of the segment tables read back into rows, the
// way a reader of the text file sees it, so that the tests look at the numbers
// and not at the text's layout.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "instruments/instrument_tables_text.h"

namespace vx::test {

struct StoredSegment {
  int x1 = 0;
  int y1 = 0;
  int x2 = 0;
  int y2 = 0;
  bool operator==(const StoredSegment&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const StoredSegment& s) {
  return out << "(" << s.x1 << ", " << s.y1 << ")-(" << s.x2 << ", " << s.y2 << ")";
}

// The lines of the text without their CR LF.
inline std::vector<std::string> storedLines() {
  std::vector<std::string> lines;
  std::string_view text = kInstrumentTablesText;
  while (!text.empty()) {
    const auto end = text.find("\r\n");
    if (end == std::string_view::npos) {
      lines.emplace_back(text);  // an unterminated last line; the format test catches it
      break;
    }
    lines.emplace_back(text.substr(0, end));
    text.remove_prefix(end + 2);
  }
  return lines;
}

// Four numbers separated by commas, blanks around them skipped.
inline StoredSegment parseLine(const std::string& line) {
  int values[4] = {};
  std::size_t pos = 0;
  for (int i = 0; i < 4; ++i) {
    while (pos < line.size() && line[pos] == ' ') ++pos;
    int value = 0;
    while (pos < line.size() && line[pos] >= '0' && line[pos] <= '9') {
      value = value * 10 + (line[pos] - '0');
      ++pos;
    }
    values[i] = value;
    while (pos < line.size() && line[pos] == ' ') ++pos;
    if (i < 3 && pos < line.size() && line[pos] == ',') ++pos;
  }
  return {values[0], values[1], values[2], values[3]};
}

// Rows 1..n of the named table; element 0 is row 1.
inline std::vector<StoredSegment> storedTable(std::string_view name) {
  const auto lines = storedLines();
  std::size_t first = 0;
  for (const auto& table : kInstrumentTables) {
    const auto rows = static_cast<std::size_t>(table.rows);
    if (table.name == name) {
      std::vector<StoredSegment> result;
      for (std::size_t i = first; i < first + rows && i < lines.size(); ++i) {
        result.push_back(parseLine(lines[i]));
      }
      return result;
    }
    first += rows;
  }
  ADD_FAILURE() << "no table " << name;
  return {};
}

}  // namespace vx::test
