#pragma once
// Reading the stored text of the segment tables: one line a row, the tables in
// their storage order. Kept apart from the game so that any text can be read
// into tables, however damaged, without writing outside them.

#include <optional>
#include <string>
#include <string_view>

#include "instruments/instrument_tables.h"

namespace vx {

struct TableReadResult {
  int linesRead = 0;                   // lines taken into rows
  std::optional<std::string> problem;  // the first fault met, naming its line
};

// Fills rows 1..n of every table from the lines of `text`, from the first on.
// A damaged line fills what it can and leaves the rest of its row 0; rows the
// text does not reach are 0; lines beyond the last row are not read.
TableReadResult readInstrumentTables(std::string_view text, InstrumentTables& tables);

}  // namespace vx
