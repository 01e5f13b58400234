/*
 * Reads the screen back as text or as picture file data. For text, a graphics cell is packed into
 * a 64-bit key and looked up in a table made from the font, while a text-mode cell gives its
 * character directly. For a picture, graphics mode encodes display memory as it stands, and text
 * mode first gathers character and attribute pairs in a buffer.
 */
#include "machine/screen_reading.h"

#include <unordered_map>

#include "machine/display_memory.h"
#include "machine/font.h"
#include "machine/picture_file.h"

namespace vx {

namespace {
constexpr char kUnreadable = '\x7F';
constexpr std::uint8_t kTextAttribute = 0x07;  // light grey on black

// The first row ends in the top byte. readCell packs its pixels in the same order; if the two
// differed, no cell would match.
std::uint64_t glyphKey(const Glyph& glyph) {
  std::uint64_t key = 0;
  for (const std::uint8_t row : glyph) key = (key << 8) | row;
  return key;
}

const std::unordered_map<std::uint64_t, char>& glyphCharacters() {
  static const auto table = [] {
    std::unordered_map<std::uint64_t, char> characters;
    for (int code = kFirstGlyph + 1; code < 0x7F; ++code) {
      // emplace keeps an existing entry, so of two characters with the same glyph the lower code
      // wins.
      characters.emplace(glyphKey(glyphFor(static_cast<char>(code))), static_cast<char>(code));
    }
    return characters;
  }();
  return table;
}

// The character shown in a graphics-mode cell, read from its pixels.
char readCell(const Screen& screen, int row, int column) {
  std::uint64_t key = 0;
  bool background = true;
  for (int line = 0; line < 8; ++line) {
    std::uint8_t bits = 0;
    for (int bit = 0; bit < 8; ++bit) {
      const int colour = pixelAt(screen.memory(), (column - 1) * 8 + bit, (row - 1) * 8 + line);
      if (colour == kGraphicsTextColour) {
        // The leftmost pixel goes to bit 7, as in the font: pixels 0 and 3 set give 0x80 | 0x10 =
        // 0x90.
        bits = static_cast<std::uint8_t>(bits | (0x80 >> bit));
        background = false;
      } else if (colour != kGraphicsTextBackground) {
        return kUnreadable;
      }
    }
    key = (key << 8) | bits;
  }
  // Answered before the lookup, so the table needs no entry for an empty cell.
  if (background) return ' ';
  const auto& characters = glyphCharacters();
  const auto found = characters.find(key);
  return found == characters.end() ? kUnreadable : found->second;
}

char readTextCell(const Screen& screen, int row, int column) {
  const char c = screen.textCell(row, column);
  const auto code = static_cast<unsigned char>(c);
  return (code >= 0x20 && code < 0x7F) ? c : kUnreadable;
}
}  // namespace

std::string screenText(const Screen& screen) {
  const bool graphics = screen.mode() == ScreenMode::Graphics;
  const int columns = screen.textColumns();
  std::string out;
  for (int row = 1; row <= kTextRows; ++row) {
    std::string line;
    for (int column = 1; column <= columns; ++column)
      line.push_back(graphics ? readCell(screen, row, column) : readTextCell(screen, row, column));
    // On a row of blanks the search returns npos, and npos + 1 wraps to 0, so the whole line is
    // erased and only its newline remains.
    line.erase(line.find_last_not_of(' ') + 1);
    out += line;
    out += '\n';
  }
  return out;
}

std::string screenPicture(const Screen& screen) {
  if (screen.mode() == ScreenMode::Graphics) return encodePicture(screen.memory());
  DisplayMemory cells{};
  std::size_t at = 0;
  for (int row = 1; row <= kTextRows; ++row)
    for (int column = 1; column <= kWideTextColumns; ++column) {
      cells[at++] = static_cast<std::uint8_t>(screen.textCell(row, column));
      cells[at++] = kTextAttribute;
    }
  // Only the filled part is encoded: 80 * 25 * 2 = 4000 bytes.
  return encodePicture(cells, at);
}

}  // namespace vx
