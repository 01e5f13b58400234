#pragma once
// Reading the nine segment tables, and drawing one row of a table.

#include <cstddef>

#include "game/segment_tables.h"
#include "platform/platform.h"

namespace vx {

struct Game;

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
