// make_instrument_tables: turns the readable segment tables of data/instruments
// into the program's stored text of the nine tables, one line a row,
// " x1,y1,x2,y2" and CR LF, in the order the tables are given; and into the
// tables that text reads to, so that a flight's start copies them instead of
// reading 748 lines again (a test holds the two together).
//
//   make_instrument_tables OUTPUT.cpp NEEDLE_TABLES PICTURE...
//
// The generated file checks at compile time that its tables are those that
// instruments/instrument_tables_text.h declares, in the same order and sizes.

#include <iostream>
#include <string>
#include <vector>

#include "tools/common/source_text.h"
#include "tools/instruments/instrument_sources.h"

namespace {

using vx::tools::SegmentRows;

std::string storedLine(const vx::tools::Segment& s, bool trailingBlank) {
  std::string line =
      " " + std::to_string(s.x1) + "," + std::to_string(s.y1) + "," + std::to_string(s.x2) + "," + std::to_string(s.y2);
  if (trailingBlank) line += " ";
  return line;
}

std::string generate(const std::vector<SegmentRows>& tables) {
  std::string out =
      "// Generated at build time by make_instrument_tables from data/instruments.\n"
      "// Do not edit.\n\n"
      "#include \"instruments/instrument_tables_text.h\"\n"
      "#include \"game/segment_tables.h\"\n\n"
      "namespace vx {\n\n";
  int lines = 0;
  out += "static_assert(kInstrumentTables.size() == " + std::to_string(tables.size()) +
         ", \"the data gives a different number of tables\");\n";
  for (std::size_t i = 0; i < tables.size(); ++i) {
    const auto index = std::to_string(i);
    out += "static_assert(kInstrumentTables[" + index + "].name == \"" + tables[i].name + "\" && kInstrumentTables[" +
           index + "].rows == " + std::to_string(tables[i].rows.size()) + ", \"table " + index +
           " of the data differs from the declared one\");\n";
    lines += static_cast<int>(tables[i].rows.size());
  }
  out += "static_assert(kInstrumentTableLines == " + std::to_string(lines) + ");\n\n";

  out +=
      "extern const std::string_view kInstrumentTablesText;\n"
      "constexpr std::string_view kInstrumentTablesText =\n";
  for (const auto& table : tables) {
    out += "    // " + table.name + ", " + std::to_string(table.rows.size()) + " rows\n";
    for (const auto& row : table.rows) {
      out += "    \"" + storedLine(row, table.trailingBlank) + "\\r\\n\"\n";
    }
  }
  out += "    ;\n\n";

  // Rows count from 1: every table begins with an unused row of zeros.
  auto column = [](const SegmentRows& table, int vx::tools::Segment::*field) {
    std::string values = "{{0";
    for (const auto& row : table.rows) values += "," + std::to_string(row.*field);
    return values + "}}";
  };
  out += "const InstrumentTables kStoredInstrumentTables = {\n";
  for (const auto& table : tables) {
    out += "    // " + table.name + "\n    {" + column(table, &vx::tools::Segment::x1) + ",\n     " +
           column(table, &vx::tools::Segment::y1) + ",\n     " + column(table, &vx::tools::Segment::x2) + ",\n     " +
           column(table, &vx::tools::Segment::y2) + "},\n";
  }
  out += "};\n\n}  // namespace vx\n";
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: make_instrument_tables OUTPUT.cpp NEEDLE_TABLES PICTURE...\n";
    return 2;
  }
  try {
    using vx::tools::SourceText;
    std::vector<SegmentRows> tables = vx::tools::readNeedleTables(SourceText::load(argv[2]));
    for (int i = 3; i < argc; ++i) tables.push_back(vx::tools::readPicture(SourceText::load(argv[i])));
    vx::tools::writeGeneratedFile(argv[1], generate(tables));
  } catch (const std::exception& error) {
    std::cerr << "make_instrument_tables: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
