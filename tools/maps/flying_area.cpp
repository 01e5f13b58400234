/*
 * Turns a text description of coloured lines and loops into chains of area points, and projects
 * those chains onto screen pixels at two scales. Parsing goes line by line through a Cursor and
 * returns the first fault found, with its line number, in place of the area. Both projections walk
 * the chains in the order given: the whole map divides coordinates down, while a sector clips them
 * to its window and shifts them unscaled. The resulting segment list can then be written out as
 * the text of a sector file.
 */
#include "tools/maps/flying_area.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

#include "machine/number_text.h"
#include "platform/text_lines.h"

namespace vx::tools {

namespace {

// Reads one line from left to right, skipping blanks before each item. It holds only a view, so
// the text must outlive it. A failed accept or integer moves past blanks at most.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}
  void skipBlanks() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t')) ++at_;
  }
  bool atEnd() {
    skipBlanks();
    return at_ >= text_.size();
  }
  bool accept(char c) {
    skipBlanks();
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  bool peek(char c) {
    skipBlanks();
    return at_ < text_.size() && text_[at_] == c;
  }
  // Takes lower-case letters only; anything else in front gives an empty word, which the caller's
  // comparison then rejects.
  std::string_view word() {
    skipBlanks();
    const std::size_t start = at_;
    while (at_ < text_.size() && text_[at_] >= 'a' && text_[at_] <= 'z') ++at_;
    return text_.substr(start, at_ - start);
  }
  bool integer(int& value) {
    skipBlanks();
    // Reading works on a copy of the position, so a missing number or one too large for int leaves
    // both the position and value as they were.
    std::size_t at = at_;
    const auto read = integerAt(text_, at);
    if (!read || *read < INT_MIN || *read > INT_MAX) return false;
    value = static_cast<int>(*read);
    at_ = at;
    return true;
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

// Reads "(x, y)" pairs to the end of the line.
std::optional<std::string> readPoints(Cursor& cursor, std::vector<AreaPoint>& points) {
  // No points at all is accepted here, since a chain's points may follow on later lines.
  while (!cursor.atEnd()) {
    AreaPoint p;
    if (!cursor.accept('(') || !cursor.integer(p.x) || !cursor.accept(',') || !cursor.integer(p.y) ||
        !cursor.accept(')'))
      return "expected points written (x, y)";
    if (p.x < 0 || p.x > kAreaMaxX || p.y < 0 || p.y > kAreaMaxY)
      return "point (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") lies outside the area (x 0.." +
             std::to_string(kAreaMaxX) + ", y 0.." + std::to_string(kAreaMaxY) + ")";
    points.push_back(p);
  }
  return std::nullopt;
}

int rounded(double value) { return static_cast<int>(roundHalfEven(value)); }

// Kept in doubles because clipping can cut at fractional points; rounding waits until pixels are
// made.
struct Segment {
  double x1, y1, x2, y2;
};

// Each pair of neighbouring points of every chain, and the closing pair of a loop.
template <typename Visit>
void forEachSegment(const FlyingArea& area, Visit visit) {
  for (const AreaChain& chain : area.chains) {
    const std::size_t n = chain.points.size();
    // Written as i + 1 < n because n is unsigned: n - 1 would wrap round for an empty chain.
    for (std::size_t i = 0; i + 1 < n; ++i) {
      const auto& a = chain.points[i];
      const auto& b = chain.points[i + 1];
      visit(Segment{double(a.x), double(a.y), double(b.x), double(b.y)}, chain.colour);
    }
    // With two points the closing pair would only retrace the one segment already visited.
    if (chain.closed && n > 2) {
      const auto& a = chain.points[n - 1];
      const auto& b = chain.points[0];
      visit(Segment{double(a.x), double(a.y), double(b.x), double(b.y)}, chain.colour);
    }
  }
}

// Liang-Barsky: the part of the segment inside the rectangle, if any.
std::optional<Segment> clipped(const Segment& s, double left, double top, double right, double bottom) {
  // A point on the segment is start + t * (dx, dy), with t from 0 to 1. Each edge narrows t0..t1:
  // a negative p means the segment enters across that edge, a positive p that it leaves.
  const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
  double t0 = 0.0, t1 = 1.0;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {s.x1 - left, right - s.x1, s.y1 - top, bottom - s.y1};
  for (int i = 0; i < 4; ++i) {
    // Parallel to this edge, so there is no crossing to divide for; the segment is wholly inside
    // the edge or wholly outside. A single point takes this branch for all four edges.
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return std::nullopt;
      continue;
    }
    // From (50, 10) to (70, 10) with left 60: p = -20 and q = -10, so t = 0.5 and the visible part
    // starts at x 60.
    const double t = q[i] / p[i];
    if (p[i] < 0.0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    if (t0 > t1) return std::nullopt;
  }
  return Segment{s.x1 + t0 * dx, s.y1 + t0 * dy, s.x1 + t1 * dx, s.y1 + t1 * dy};
}

}  // namespace

std::variant<FlyingArea, AreaError> parseFlyingArea(std::string_view text) {
  FlyingArea area;
  const auto lines = splitLines(text);
  for (std::size_t index = 0; index < lines.size(); ++index) {
    const int lineNumber = static_cast<int>(index) + 1;
    std::string_view line = lines[index];
    // The comment is cut before the blank test, so lines holding only a comment are skipped, yet
    // they still count in the line numbers.
    if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    Cursor cursor(line);
    if (cursor.atEnd()) continue;
    auto fault = [&](std::string message) { return AreaError{lineNumber, std::move(message)}; };

    // Only peeked at, because readPoints expects to consume the bracket itself.
    if (cursor.peek('(')) {
      if (area.chains.empty()) return fault("points before any line or loop");
      if (auto problem = readPoints(cursor, area.chains.back().points)) return fault(*problem);
      continue;
    }
    const std::string_view kind = cursor.word();
    if (kind != "line" && kind != "loop") return fault("expected line, loop or more points");
    AreaChain chain;
    chain.closed = kind == "loop";
    chain.lineNumber = lineNumber;
    if (!cursor.integer(chain.colour)) return fault("expected the colour after " + std::string(kind));
    if (chain.colour != 1 && chain.colour != 2) return fault("the maps are drawn in colours 1 and 2 only");
    if (auto problem = readPoints(cursor, chain.points)) return fault(*problem);
    area.chains.push_back(std::move(chain));
  }
  // Points can be added until the last line, so chains are counted only now, and a short one is
  // reported at the line that opened it.
  for (const AreaChain& chain : area.chains) {
    if (chain.points.size() < 2 || (chain.closed && chain.points.size() < 3))
      return AreaError{chain.lineNumber,
                       chain.closed ? "a loop needs three points or more" : "a line needs two points or more"};
  }
  return area;
}

// Area point (90, 34) lands at column 158 + 30 = 188, row 129 + 17 = 146.
std::vector<MapSegment> wholeMapSegments(const FlyingArea& area) {
  std::vector<MapSegment> out;
  forEachSegment(area, [&](const Segment& s, int colour) {
    out.push_back(MapSegment{kMapLeft + rounded(s.x1 / kAreaUnitsPerColumn), kMapTop + rounded(s.y1 / kAreaUnitsPerRow),
                             kMapLeft + rounded(s.x2 / kAreaUnitsPerColumn), kMapTop + rounded(s.y2 / kAreaUnitsPerRow),
                             colour});
  });
  return out;
}

std::vector<MapSegment> sectorSegments(const FlyingArea& area, const Sector& sector) {
  const double left = sector.column * kSectorWidth;
  const double top = sector.row * kSectorHeight;
  // The window spans 61 units but sectors start 60 apart, so what lies between x 60 and 61 is
  // drawn in both the west and centre sectors.
  const double right = left + (kMapRight - kMapLeft);
  const double bottom = top + (kMapBottom - kMapTop);
  std::vector<MapSegment> out;
  forEachSegment(area, [&](const Segment& s, int colour) {
    const auto part = clipped(s, left, top, right, bottom);
    if (!part) return;
    // A segment that was a single point from the start has length 0 and would fall to the length
    // test below, so it is exempted.
    const bool wasPoint = s.x1 == s.x2 && s.y1 == s.y2;
    if (!wasPoint && std::hypot(part->x2 - part->x1, part->y2 - part->y1) < 0.5) return;  // a touch at a corner
    // One area unit is one pixel here: point (70, 40) in the sector at column 1, row 1 lands at
    // 158 + 10 = 168, 129 + 6 = 135.
    out.push_back(MapSegment{kMapLeft + rounded(part->x1 - left), kMapTop + rounded(part->y1 - top),
                             kMapLeft + rounded(part->x2 - left), kMapTop + rounded(part->y2 - top), colour});
  });
  return out;
}

// An empty list still gives its count line, "0".
std::string sectorFileText(const std::vector<MapSegment>& segments) {
  std::string text = std::to_string(segments.size()) + "\r\n";
  for (const MapSegment& s : segments) {
    text += std::to_string(s.x1) + "," + std::to_string(s.y1) + "," + std::to_string(s.x2) + "," +
            std::to_string(s.y2) + "," + std::to_string(s.colour) + "\r\n";
  }
  return text;
}

}  // namespace vx::tools
