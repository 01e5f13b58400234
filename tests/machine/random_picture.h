#pragma once
// Pictures and numbers for the tests that hold the screen's fast paths to
// their definitions: the same from a seed on every run.

#include <cstdint>

#include "machine/screen.h"

namespace vx::test {

class SeededNumbers {
 public:
  explicit SeededNumbers(std::uint32_t seed) : state_(seed) {}
  // 0 .. range - 1.
  int next(int range) {
    state_ = state_ * 1103515245u + 12345u;
    return static_cast<int>((state_ >> 8) % static_cast<std::uint32_t>(range));
  }

 private:
  std::uint32_t state_;
};

// A screen whose every pixel has a colour of its own.
inline void paintEveryPixel(Screen& screen, SeededNumbers& numbers) {
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) screen.setPixel(x, y, numbers.next(4));
}

}  // namespace vx::test
