#pragma once
// The 8 x 8 font of the text cells. Glyph rows top to bottom, bit 7 the
// leftmost pixel. Entries 0x20..0x7E are the printable ASCII characters; entry
// 0x7F is the box shown for any byte outside that range.

#include <array>
#include <cstdint>

namespace vx {

using Glyph = std::array<std::uint8_t, 8>;

inline constexpr int kFirstGlyph = 0x20;
inline constexpr int kGlyphCount = 96;  // 0x20..0x7F

// Generated at build time from data/font/font8x8.txt.
extern const std::array<Glyph, kGlyphCount> kFontGlyphs;

inline const Glyph& glyphFor(char c) {
  const int code = static_cast<unsigned char>(c);
  const int index = (code >= kFirstGlyph && code < 0x7F) ? code - kFirstGlyph : 0x7F - kFirstGlyph;
  return kFontGlyphs[static_cast<std::size_t>(index)];
}

}  // namespace vx
