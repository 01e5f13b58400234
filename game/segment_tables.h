#pragma once
// The nine segment tables: seven needle tables (one row per needle position,
// pivot to tip) and the two line pictures of the shattered canopy and the
// splash. Rows count from 1; row 0 exists, holds 0 and is never drawn.

#include <array>
#include <cstddef>
#include <cstdint>

namespace vx {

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

}  // namespace vx
