// Flood fill: spreads 4-connected from the seed over every pixel that is not
// the border colour, repainting what it covers. A seed that is border-coloured
// or off the screen fills nothing. Span by span, with a visited map so that a
// fill colour equal to some inside colour cannot loop; all scratch space is
// kept in the screen, so a fill allocates nothing.
#include <algorithm>

#include "machine/display_memory.h"
#include "machine/screen.h"

namespace vx {

void Screen::floodFill(int x, int y, int fill, int border) {
  border &= 3;
  if (!onScreen(x, y) || pixelAt(memory_, x, y) == border) return;
  // Each fill marks what it visits with a stamp of its own, so the map need
  // not be cleared for every fill.
  if (++fillStamp_ == 0) {
    std::fill(fillVisited_.begin(), fillVisited_.end(), std::uint16_t{0});
    fillStamp_ = 1;
  }
  const std::uint16_t stamp = fillStamp_;
  auto index = [](int px, int py) { return static_cast<std::size_t>(py * kScreenWidth + px); };
  auto open = [&](int px, int py) {
    return fillVisited_[index(px, py)] != stamp && pixelAt(memory_, px, py) != border;
  };
  auto pack = [](int px, int py) { return static_cast<std::uint32_t>(py * kScreenWidth + px); };

  fillStack_.clear();
  fillStack_.push_back(pack(x, y));
  while (!fillStack_.empty()) {
    const std::uint32_t seed = fillStack_.back();
    fillStack_.pop_back();
    const int sy = static_cast<int>(seed / kScreenWidth);
    const int sx = static_cast<int>(seed % kScreenWidth);
    if (!open(sx, sy)) continue;
    int left = sx, right = sx;
    while (left > 0 && open(left - 1, sy)) --left;
    while (right < kScreenWidth - 1 && open(right + 1, sy)) ++right;
    for (int px = left; px <= right; ++px) {
      putPixel(memory_, px, sy, fill);
      fillVisited_[index(px, sy)] = stamp;
    }
    for (const int ny : {sy - 1, sy + 1}) {
      if (ny < 0 || ny >= kScreenHeight) continue;
      bool inRun = false;
      for (int px = left; px <= right; ++px) {
        const bool o = open(px, ny);
        if (o && !inRun) fillStack_.push_back(pack(px, ny));
        inRun = o;
      }
    }
  }
}

}  // namespace vx
