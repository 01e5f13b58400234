#pragma once
// The nine segment tables: seven needle tables (one row per needle position,
// pivot to tip) and the two line pictures of the shattered canopy and the
// splash. Rows count from 1; row 0 exists, holds 0 and is never drawn.

#include <array>
#include <cstdint>

#include "platform/platform.h"

namespace vx {

struct Game;

template <std::size_t Rows>
struct SegmentTable {
  static constexpr std::size_t kRows = Rows;
  std::array<std::int16_t, Rows + 1> x1{}, y1{}, x2{}, y2{};
};

struct InstrumentTables {
  SegmentTable<35> climbNeedleTable;
  SegmentTable<102> airspeedNeedleTable;
  SegmentTable<101> altShortNeedleTable;
  SegmentTable<102> altLongNeedleTable;
  SegmentTable<24> fuelNeedleTable;
  SegmentTable<24> rpmNeedleTable;
  SegmentTable<68> headingNeedleTable;
  SegmentTable<167> canopyPicture;
  SegmentTable<125> splashTable;
};

// Reads the 748 stored lines from the first, filling the tables in order.
void loadInstrumentTables(Game& game);

// Draws row `row` of a table with the platform's solid line. Callers keep
// the row inside the rows in use; a row outside the table draws nothing.
template <std::size_t Rows>
void drawTableRow(Platform& platform, const SegmentTable<Rows>& table, int row, int colour) {
  if (row < 1 || row > static_cast<int>(Rows)) return;
  const auto r = static_cast<std::size_t>(row);
  platform.drawLine(table.x1[r], table.y1[r], table.x2[r], table.y2[r], colour);
}

}  // namespace vx
