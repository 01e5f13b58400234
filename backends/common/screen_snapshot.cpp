/*
 * Compares the screen with the last recorded state and takes over what differs in the same pass.
 */
#include "backends/common/screen_snapshot.h"

namespace vx {

bool ScreenSnapshot::record(const Screen& screen) {
  // Must come before the fields are overwritten. A mode switch counts as a change, which forces a
  // fresh memory copy on the return to graphics.
  bool changed = !recorded_ || screen.mode() != mode_ || screen.textColumns() != columns_ ||
                 screen.background() != background_ || screen.palette() != palette_;
  recorded_ = true;
  mode_ = screen.mode();
  columns_ = screen.textColumns();
  background_ = screen.background();
  palette_ = screen.palette();
  if (mode_ == ScreenMode::Graphics) {
    if (changed || screen.memory() != memory_) {
      memory_ = screen.memory();
      changed = true;
    }
    return changed;
  }
  for (int row = 1; row <= kTextRows; ++row)
    for (int column = 1; column <= columns_; ++column) {
      // Rows lie kWideTextColumns apart whatever columns_ is.
      char& cell = cells_[static_cast<std::size_t>((row - 1) * kWideTextColumns + (column - 1))];
      const char now = screen.textCell(row, column);
      if (cell != now) {
        cell = now;
        changed = true;
      }
    }
  return changed;
}

}  // namespace vx
