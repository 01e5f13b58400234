#pragma once
// The screen as a person sees it, in RGB: 320 x 200 in graphics mode in the
// colours of the palette, 640 x 200 in the 80-column text mode (8 x 8 cells,
// light grey on black). Screenshots and the window both show this picture.

#include <array>
#include <cstdint>
#include <vector>

#include "machine/screen.h"

namespace vx {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
};

struct ScreenImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // width * height * 3 bytes, row by row
};

// The four colours of the current palette (index 0 is the background colour).
std::array<Rgb, 4> paletteColours(const Screen& screen);

// Renders into `image`, reusing its storage.
void renderScreen(const Screen& screen, ScreenImage& image);

}  // namespace vx
