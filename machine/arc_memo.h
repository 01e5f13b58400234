#pragma once
// The outlines of a few arcs, kept to be drawn again at any centre. An arc's
// pixels around its centre depend on its radius and its two angles alone, and
// the game draws the same few again and again (the bubbles of a splash, the
// scope's circles, the rev counter's hub), so each is walked once.
//
// A kept outline is the walk's own output, in its order: it can change how
// fast an arc is drawn, never what it draws.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vx {

class ArcMemo {
 public:
  // Arcs up to this radius are kept: a few thousand pixels at most.
  static constexpr int kLargestKeptRadius = 255;

  // A pixel of an outline from the centre: x to the right, y up.
  struct Point {
    std::int16_t x, y;
  };

  // The outline kept for the arc, made first by `walk(points)` (which appends
  // the points to an empty vector) when it is not; the oldest kept one is
  // given up for it.
  template <typename Walk>
  const std::vector<Point>& outline(int radius, double start, double end, Walk&& walk) {
    for (const Entry& entry : entries_)
      if (entry.radius == radius && entry.start == start && entry.end == end) return entry.points;
    Entry& entry = entries_[next_];
    next_ = (next_ + 1) % entries_.size();
    entry.radius = -1;
    entry.points.clear();
    walk(entry.points);
    entry.radius = radius;
    entry.start = start;
    entry.end = end;
    return entry.points;
  }

 private:
  struct Entry {
    int radius = -1;  // none kept
    double start = 0.0, end = 0.0;
    std::vector<Point> points;
  };
  std::array<Entry, 8> entries_{};
  std::size_t next_ = 0;
};

}  // namespace vx
