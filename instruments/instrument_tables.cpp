// The segment tables as the stored text gives them, at the start of every
// flight: read from the first line, always the same 748 lines, they come out
// as the build read them (kStoredInstrumentTables), so a flight copies those.
// The reader stands for any other text (tests, fuzzing) and holds the copy
// true: a test reads the stored text and compares.

#include <cstdint>
#include <string>
#include <string_view>

#include "game/game.h"
#include "instruments/instrument_table_reader.h"
#include "instruments/instrument_tables_text.h"
#include "platform/files.h"
#include "platform/platform.h"

namespace vx {

namespace {

constexpr int kNumbersPerLine = 4;

// One line " x1,y1,x2,y2": four unsigned integers separated by commas, blanks
// around the numbers skipped. Fills `values` as far as the line allows.
std::optional<std::string> parseSegmentLine(std::string_view line, std::int16_t (&values)[kNumbersPerLine]) {
  std::size_t at = 0;
  auto skipBlanks = [&] {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
  };
  std::optional<std::string> problem;
  for (int i = 0; i < kNumbersPerLine; ++i) {
    values[i] = 0;
    skipBlanks();
    if (i > 0) {
      if (at >= line.size() || line[at] != ',') return "expected four numbers separated by commas";
      ++at;
      skipBlanks();
    }
    const std::size_t start = at;
    long value = 0;
    while (at < line.size() && line[at] >= '0' && line[at] <= '9') {
      if (value <= INT16_MAX) value = value * 10 + (line[at] - '0');
      ++at;
    }
    if (at == start) return "expected four numbers separated by commas";
    if (value > INT16_MAX) {
      problem = "a number beyond 32767";
      value = INT16_MAX;
    }
    values[i] = static_cast<std::int16_t>(value);
  }
  skipBlanks();
  if (at != line.size() && !problem) problem = "something after the fourth number";
  return problem;
}

// Reads the rows of one table; false once the text has run out.
template <std::size_t Rows>
bool readTable(TextReader& reader, SegmentTable<Rows>& table, std::string_view name, TableReadResult& result) {
  for (std::size_t row = 1; row <= Rows; ++row) {
    const auto line = reader.readLine();
    if (!line) {
      if (!result.problem)
        result.problem = "the text ends after line " + std::to_string(result.linesRead) + ", in " + std::string(name) +
                         " before row " + std::to_string(row);
      return false;
    }
    ++result.linesRead;
    std::int16_t values[kNumbersPerLine] = {};
    if (auto fault = parseSegmentLine(*line, values); fault && !result.problem)
      result.problem = "line " + std::to_string(result.linesRead) + " (" + std::string(name) + " row " +
                       std::to_string(row) + "): " + *fault;
    table.x1[row] = values[0];
    table.y1[row] = values[1];
    table.x2[row] = values[2];
    table.y2[row] = values[3];
  }
  return true;
}

// The tables of InstrumentTables in storage order, each with its stored name.
template <typename Visit>
void forEachTable(InstrumentTables& t, Visit&& visit) {
  visit(t.climbNeedleTable, 0);
  visit(t.airspeedNeedleTable, 1);
  visit(t.altShortNeedleTable, 2);
  visit(t.altLongNeedleTable, 3);
  visit(t.fuelNeedleTable, 4);
  visit(t.rpmNeedleTable, 5);
  visit(t.headingNeedleTable, 6);
  visit(t.canopyPicture, 7);
  visit(t.splashTable, 8);
}

constexpr bool tablesMatchStoredText() {
  constexpr std::size_t rows[] = {
      decltype(InstrumentTables::climbNeedleTable)::kRows,    decltype(InstrumentTables::airspeedNeedleTable)::kRows,
      decltype(InstrumentTables::altShortNeedleTable)::kRows, decltype(InstrumentTables::altLongNeedleTable)::kRows,
      decltype(InstrumentTables::fuelNeedleTable)::kRows,     decltype(InstrumentTables::rpmNeedleTable)::kRows,
      decltype(InstrumentTables::headingNeedleTable)::kRows,  decltype(InstrumentTables::canopyPicture)::kRows,
      decltype(InstrumentTables::splashTable)::kRows};
  for (std::size_t i = 0; i < kInstrumentTables.size(); ++i)
    if (rows[i] != static_cast<std::size_t>(kInstrumentTables[i].rows)) return false;
  return std::size(rows) == kInstrumentTables.size();
}
static_assert(tablesMatchStoredText(), "the tables and their stored text disagree");

}  // namespace

TableReadResult readInstrumentTables(std::string_view text, InstrumentTables& tables) {
  TableReadResult result;
  tables = {};  // whatever the text does not reach reads 0
  TextReader reader = TextReader::fromBytes(text);
  bool more = true;
  forEachTable(tables, [&](auto& table, std::size_t index) {
    if (more) more = readTable(reader, table, kInstrumentTables[index].name, result);
  });
  return result;
}

void loadInstrumentTables(Game& game) { game.tables = kStoredInstrumentTables; }

}  // namespace vx
