// The instrument table text: any text reads into the nine tables without
// writing outside them, and never takes more lines than the tables hold.
#include <string_view>

#include "instruments/instrument_table_reader.h"
#include "tests/fuzz/fuzz_backend.h"

using namespace vx;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  static InstrumentTables tables;
  const TableReadResult result = readInstrumentTables(text, tables);
  VX_FUZZ_CHECK(result.linesRead >= 0 && result.linesRead <= 748);
  VX_FUZZ_CHECK(tables.climbNeedleTable.x1[0] == 0 && tables.splashTable.y2[0] == 0);
  return 0;
}
