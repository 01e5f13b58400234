#pragma once
// Whether the screen has changed since the window last showed it, told from
// what the picture is made of (mode, palette, display memory or the text
// cells) rather than from the rendered picture, so that the many idle turns of
// a wait cost next to nothing.

#include <array>
#include <cstdint>

#include "machine/screen.h"

namespace vx {

class ScreenSnapshot {
 public:
  // True when the screen differs from the one last recorded, and always the
  // first time; records the screen.
  bool record(const Screen& screen);

 private:
  bool recorded_ = false;
  ScreenMode mode_ = ScreenMode::Graphics;
  int columns_ = 0;
  int background_ = 0;
  int palette_ = 0;
  DisplayMemory memory_{};
  std::array<char, kTextRows * kWideTextColumns> cells_{};
};

}  // namespace vx
