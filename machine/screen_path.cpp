// The drawing language of the digits, the deck and the superstructure:
// U D L R E F G H move up, down, left, right and diagonally (E up-right,
// F down-right, G down-left, H up-left) by a count of pixels (1 when left
// out), plotting the start and the end and everything between; prefix B moves
// without plotting; C n sets the colour. The position and the colour are the
// pen that single pixels and lines share, and stay where the path leaves them.
// Blanks and semicolons separate commands; anything else is skipped.
#include <algorithm>

#include "machine/screen.h"

namespace vx {

namespace {
constexpr int kFarOff = 30000;  // keeps a runaway count harmless

struct Direction {
  char letter;
  int dx;
  int dy;
};
constexpr Direction kDirections[] = {{'U', 0, -1}, {'D', 0, 1}, {'L', -1, 0}, {'R', 1, 0},
                                     {'E', 1, -1}, {'F', 1, 1}, {'G', -1, 1}, {'H', -1, -1}};

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// The steps i of 0..steps at which `start + d * i` lies within 0..size-1.
void keepOnAxis(int start, int d, int size, int& first, int& last) {
  if (d == 0) {
    if (start < 0 || start >= size) last = first - 1;
    return;
  }
  const int low = d > 0 ? -start : start - (size - 1);
  const int high = d > 0 ? size - 1 - start : start;
  first = std::max(first, low);
  last = std::min(last, high);
}

}  // namespace

void Screen::pathMove(int dx, int dy, int steps, bool draw) {
  // Only the steps that land on the screen are walked: a move of thousands of
  // pixels far off costs nothing, and a long path stays quick.
  int first = 0, last = steps;
  keepOnAxis(penX_, dx, kScreenWidth, first, last);
  keepOnAxis(penY_, dy, kScreenHeight, first, last);
  for (int i = first; draw && i <= last; ++i) plot(penX_ + dx * i, penY_ + dy * i, penColour_);
  penX_ = std::clamp(penX_ + dx * steps, -kFarOff, kFarOff);
  penY_ = std::clamp(penY_ + dy * steps, -kFarOff, kFarOff);
}

void Screen::drawPath(std::string_view path) {
  std::size_t at = 0;
  auto readCount = [&](int fallback) {
    if (at >= path.size() || path[at] < '0' || path[at] > '9') return fallback;
    int value = 0;
    while (at < path.size() && path[at] >= '0' && path[at] <= '9') {
      value = std::min(value * 10 + (path[at] - '0'), kFarOff);
      ++at;
    }
    return value;
  };
  bool blind = false;  // B: the next move does not plot
  while (at < path.size()) {
    const char command = upper(path[at++]);
    if (command == 'B') {
      blind = true;
      continue;
    }
    if (command == 'C') {
      penColour_ = readCount(penColour_) & 3;
      continue;
    }
    const auto direction = std::find_if(std::begin(kDirections), std::end(kDirections),
                                        [&](const Direction& d) { return d.letter == command; });
    if (direction == std::end(kDirections)) continue;
    pathMove(direction->dx, direction->dy, readCount(1), !blind);
    blind = false;
  }
}

}  // namespace vx
