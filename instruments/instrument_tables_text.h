#pragma once
// The nine segment tables of the instruments as the program stores them: one
// text line a row, four unsigned numbers " x1,y1,x2,y2" (the long altimeter
// needle's lines with one blank after them), each line ended by CR LF. The
// tables follow each other in the order of kInstrumentTables. Generated at
// build time from data/instruments.

#include <array>
#include <string_view>

namespace vx {

struct InstrumentTableInfo {
  std::string_view name;
  int rows;
};

inline constexpr std::array<InstrumentTableInfo, 9> kInstrumentTables{{
    {"climbNeedleTable", 35},
    {"airspeedNeedleTable", 102},
    {"altShortNeedleTable", 101},
    {"altLongNeedleTable", 102},
    {"fuelNeedleTable", 24},
    {"rpmNeedleTable", 24},
    {"headingNeedleTable", 68},
    {"canopyPicture", 167},
    {"splashTable", 125},
}};

inline constexpr int kInstrumentTableLines = 748;

static_assert([] {
  int lines = 0;
  for (const auto& table : kInstrumentTables) lines += table.rows;
  return lines;
}() == kInstrumentTableLines);

extern const std::string_view kInstrumentTablesText;

// The tables the stored text reads to (game/segment_tables.h), read by the
// build from the same data.
struct InstrumentTables;
extern const InstrumentTables kStoredInstrumentTables;

}  // namespace vx
