/*
 * Turns the screen's contents into rows of RGB bytes. In graphics mode each pixel of display
 * memory picks one of four colours, which are looked up once per picture; in text mode each
 * character cell is drawn from its glyph in two fixed colours. Both branches set the image's size
 * and resize the buffer before writing, because the writes index it directly.
 */
#include "machine/screen_image.h"

#include "machine/display_memory.h"
#include "machine/font.h"

namespace vx {

namespace {
// The sixteen colours of the period adapter, for the background.
constexpr Rgb kAdapterColours[16] = {{0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
                                     {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
                                     {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
                                     {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF}};
// Low-intensity palettes: 0 green, red, brown; 1 cyan, magenta, light grey.
constexpr Rgb kPalettes[2][3] = {{{0x00, 0xAA, 0x00}, {0xAA, 0x00, 0x00}, {0xAA, 0x55, 0x00}},
                                 {{0x00, 0xAA, 0xAA}, {0xAA, 0x00, 0xAA}, {0xAA, 0xAA, 0xAA}}};
constexpr Rgb kTextForeground{0xAA, 0xAA, 0xAA};
constexpr Rgb kTextBackground{0x00, 0x00, 0x00};
}  // namespace

std::array<Rgb, 4> paletteColours(const Screen& screen) {
  // The masks keep both indexes inside their tables whatever the screen holds: palette 3 picks row
  // 1, background 17 picks colour 1.
  const auto& chosen = kPalettes[screen.palette() & 1];
  return {kAdapterColours[screen.background() & 15], chosen[0], chosen[1], chosen[2]};
}

void renderScreen(const Screen& screen, ScreenImage& image) {
  if (screen.mode() == ScreenMode::Graphics) {
    image.width = kScreenWidth;
    image.height = kScreenHeight;
    image.rgb.resize(static_cast<std::size_t>(image.width * image.height * 3));
    const auto colours = paletteColours(screen);
    std::size_t at = 0;
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x) {
        const Rgb c = colours[static_cast<std::size_t>(pixelAt(screen.memory(), x, y))];
        image.rgb[at++] = c.r;
        image.rgb[at++] = c.g;
        image.rgb[at++] = c.b;
      }
    return;
  }
  const int columns = screen.textColumns();
  image.width = columns * 8;
  image.height = kTextRows * 8;
  image.rgb.resize(static_cast<std::size_t>(image.width * image.height * 3));
  for (int row = 1; row <= kTextRows; ++row)
    for (int column = 1; column <= columns; ++column) {
      const Glyph& glyph = glyphFor(screen.textCell(row, column));
      for (int line = 0; line < 8; ++line)
        for (int bit = 0; bit < 8; ++bit) {
          // Bit 7 of a glyph row is its leftmost pixel, so bit 0 of the loop needs the shift by 7.
          const bool set = (glyph[static_cast<std::size_t>(line)] >> (7 - bit)) & 1;
          const Rgb c = set ? kTextForeground : kTextBackground;
          const auto at = static_cast<std::size_t>((((row - 1) * 8 + line) * image.width + (column - 1) * 8 + bit) * 3);
          image.rgb[at] = c.r;
          image.rgb[at + 1] = c.g;
          image.rgb[at + 2] = c.b;
        }
    }
}

}  // namespace vx
