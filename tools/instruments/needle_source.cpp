// The needle tables: each row the segment from the table's pivot to a tip. Tips
// are listed by row ranges, or made from rows given before, moved or mirrored.

#include <optional>
#include <string>

#include "tools/instruments/instrument_sources.h"

namespace vx::tools {
namespace {

// Both limits are inclusive and bound pivots, tips and the mirror column alike.
constexpr int kMaxX = 319;
constexpr int kMaxY = 199;

struct Tip {
  int x = 0;
  int y = 0;
};

// A table while its lines are still being read. An empty slot in tips is a row not given yet, and
// nextRow is the only row number the next line may start with.
struct NeedleTable {
  SegmentRows segments;
  Tip pivot;
  std::vector<std::optional<Tip>> tips;  // index 0 is row 1
  int nextRow = 1;
};

// The minus sign is taken off first because the number itself is read as 0 to 1000, so the result
// lies between -1000 and 1000.
int signedInteger(LineReader& reader, std::string_view what) {
  const bool negative = reader.accept('-');
  const int value = reader.integer(0, 1000, what);
  return negative ? -value : value;
}

// Derived tips are computed, so the range check made while reading numbers can't cover them; this
// one runs on the result.
Tip checkedTip(LineReader& reader, int x, int y, int row) {
  if (x < 0 || x > kMaxX || y < 0 || y > kMaxY) {
    reader.fail("the tip of row " + std::to_string(row) + " would be (" + std::to_string(x) + ", " + std::to_string(y) +
                "), off the screen");
  }
  return Tip{x, y};
}

// The search for a repeated name sees only finished tables, so the caller must have stored the
// previous table before calling this.
NeedleTable openTable(LineReader& reader, const std::vector<NeedleTable>& tables) {
  NeedleTable table;
  table.segments.name = reader.word("table name");
  for (const auto& other : tables) {
    if (other.segments.name == table.segments.name) reader.fail("table given twice");
  }
  reader.expectWord("rows");
  const int rows = reader.integer(1, 1000, "row count");
  reader.expectWord("pivot");
  table.pivot.x = reader.integer(0, kMaxX, "pivot x");
  table.pivot.y = reader.integer(0, kMaxY, "pivot y");
  table.segments.trailingBlank = reader.acceptWord("trailing-blank");
  reader.expectEnd();
  // All slots exist from here on, so tips.size() is the declared row count, however many rows have
  // been read.
  table.tips.assign(static_cast<std::size_t>(rows), std::nullopt);
  return table;
}

// "(x, y) (x, y) ..." for rows first..last.
void readTips(LineReader& reader, NeedleTable& table, int first, int last) {
  for (int row = first; row <= last; ++row) {
    reader.expect('(', "before the tip of row " + std::to_string(row));
    const int x = reader.integer(0, kMaxX, "tip x");
    reader.expect(',', "between x and y");
    const int y = reader.integer(0, kMaxY, "tip y");
    reader.expect(')', "after the tip of row " + std::to_string(row));
    table.tips[static_cast<std::size_t>(row - 1)] = Tip{x, y};
  }
  if (!reader.atEnd()) reader.fail("more tips than rows " + std::to_string(first) + "-" + std::to_string(last));
}

// "= TABLE A-B moved DX DY" or "= TABLE A-B mirrored about x X0".
void deriveTips(LineReader& reader, std::vector<NeedleTable>& tables, NeedleTable& table, int first, int last) {
  const std::string sourceName = reader.word("source table name");
  // The table being filled is not in the list yet, so its own name is matched separately. That
  // lets a table derive rows from its own earlier ones.
  const NeedleTable* source = sourceName == table.segments.name ? &table : nullptr;
  for (const auto& other : tables) {
    if (other.segments.name == sourceName) source = &other;
  }
  if (source == nullptr) reader.fail("no table \"" + sourceName + "\" given before");
  const auto from = reader.range(1, 1000, "source row", true);
  // Source rows may run downwards: 12-9 gives step -1 and count (9 - 12) * -1 + 1 = 4, and row 12
  // then supplies the first target row.
  const int step = from.last >= from.first ? 1 : -1;
  const int count = (from.last - from.first) * step + 1;
  if (count != last - first + 1) {
    reader.fail("rows " + std::to_string(first) + "-" + std::to_string(last) + " need " +
                std::to_string(last - first + 1) + " source rows, " + std::to_string(from.first) + "-" +
                std::to_string(from.last) + " give " + std::to_string(count));
  }
  // Both stay 0 for a mirrored range, which therefore keeps the y of each tip.
  int dx = 0;
  int dy = 0;
  std::optional<int> mirrorX;
  if (reader.acceptWord("moved")) {
    dx = signedInteger(reader, "column move");
    dy = signedInteger(reader, "row move");
  } else if (reader.acceptWord("mirrored")) {
    reader.expectWord("about");
    reader.expectWord("x");
    mirrorX = reader.integer(0, kMaxX, "mirror column");
  } else {
    reader.fail("expected \"moved\" or \"mirrored\"");
  }
  reader.expectEnd();

  // Each tip is stored before the next source row is looked up, so a range may feed on itself.
  // Rows 5-8 made from rows 4-7 of the same table, moved 2 0, with row 4 at x 100, come out at
  // 102, 104, 106 and 108.
  for (int i = 0; i < count; ++i) {
    const int sourceRow = from.first + i * step;
    const int row = first + i;
    // A source row may be numbered up to 1000 whatever the table's size, so the size is tested
    // before the slot is indexed.
    if (sourceRow > static_cast<int>(source->tips.size()) || !source->tips[static_cast<std::size_t>(sourceRow - 1)]) {
      reader.fail("row " + std::to_string(sourceRow) + " of " + sourceName + " is not given before");
    }
    const Tip tip = *source->tips[static_cast<std::size_t>(sourceRow - 1)];
    // Mirroring keeps the distance to the mirror column: about x 160, a tip at 150 goes to 2 * 160
    // - 150 = 170.
    const int x = mirrorX ? 2 * *mirrorX - tip.x : tip.x + dx;
    table.tips[static_cast<std::size_t>(row - 1)] = checkedTip(reader, x, tip.y + dy, row);
  }
}

// Every line must start exactly at nextRow, so rows can neither overlap nor leave a gap.
void readRowLine(LineReader& reader, std::vector<NeedleTable>& tables, NeedleTable& table) {
  const int rowCount = static_cast<int>(table.tips.size());
  const auto rows = reader.range(1, rowCount, "row");
  if (rows.first != table.nextRow) {
    reader.fail("rows " + std::to_string(rows.first) + "-" + std::to_string(rows.last) + " do not follow row " +
                std::to_string(table.nextRow - 1) + " of " + table.segments.name);
  }
  table.nextRow = rows.last + 1;
  if (reader.accept('=')) {
    deriveTips(reader, tables, table, rows.first, rows.last);
  } else {
    readTips(reader, table, rows.first, rows.last);
  }
}

// Since rows arrive without gaps, nextRow standing one past the last row proves that every slot is
// filled. The loop below relies on this when it dereferences each tip unchecked.
void closeTable(const SourceText& source, const SourceLine& line, NeedleTable& table) {
  if (table.nextRow != static_cast<int>(table.tips.size()) + 1) {
    source.fail(line, table.segments.name + " has " + std::to_string(table.tips.size()) +
                          " rows but its tips stop at row " + std::to_string(table.nextRow - 1));
  }
  for (const auto& tip : table.tips) {
    table.segments.rows.push_back(Segment{table.pivot.x, table.pivot.y, tip->x, tip->y});
  }
}

}  // namespace

std::vector<SegmentRows> readNeedleTables(const SourceText& source) {
  std::vector<NeedleTable> tables;
  std::optional<NeedleTable> open;
  // Remembered so that a table with too few tips is reported at its own opening line, not at the
  // line that ended it.
  const SourceLine* openedAt = nullptr;
  for (const SourceLine& line : source.lines()) {
    LineReader reader(source, line);
    if (reader.acceptWord("table")) {
      // A new header is what ends the table before it. It is closed and stored first, so that
      // openTable can find its name and later rows can derive from it.
      if (open) {
        closeTable(source, *openedAt, *open);
        tables.push_back(std::move(*open));
      }
      open = openTable(reader, tables);
      openedAt = &line;
      continue;
    }
    if (!open) reader.fail("tips before the first \"table\" line");
    readRowLine(reader, tables, *open);
  }
  if (!open) source.fail("no tables");
  // No header follows the last table, so it is closed here.
  closeTable(source, *openedAt, *open);
  tables.push_back(std::move(*open));

  std::vector<SegmentRows> result;
  for (auto& table : tables) result.push_back(std::move(table.segments));
  return result;
}

}  // namespace vx::tools
