// Checks of the font as compiled into the game: every character can be told
// apart from every other by its picture (the screen-reading tests depend on
// it), the glyphs sit the right way up, and they leave the spacing clear.

#include "machine/font.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>

namespace vx {
namespace {

constexpr int kSubstituteCode = 0x7F;

const Glyph& glyphOfCode(int code) { return kFontGlyphs[static_cast<std::size_t>(code - kFirstGlyph)]; }

std::string nameOf(int code) {
  return code == kSubstituteCode ? std::string("the substitute box")
                                 : "'" + std::string(1, static_cast<char>(code)) + "'";
}

int differingPixels(const Glyph& a, const Glyph& b) {
  int count = 0;
  for (std::size_t row = 0; row < a.size(); ++row) {
    count += std::popcount(static_cast<std::uint8_t>(a[row] ^ b[row]));
  }
  return count;
}

bool hasPixels(const Glyph& glyph) { return differingPixels(glyph, Glyph{}) > 0; }

bool pixelAt(const Glyph& glyph, int row, int column) {
  return ((glyph[static_cast<std::size_t>(row)] >> (7 - column)) & 1) != 0;
}

TEST(FontGlyphs, SpaceIsBlankAndEveryOtherGlyphHasPixels) {
  EXPECT_FALSE(hasPixels(glyphOfCode(' ')));
  for (int code = kFirstGlyph + 1; code <= kSubstituteCode; ++code) {
    EXPECT_TRUE(hasPixels(glyphOfCode(code))) << nameOf(code) << " is blank";
  }
}

TEST(FontGlyphs, AllGlyphsAndTheSubstituteArePairwiseDistinct) {
  for (int a = kFirstGlyph; a <= kSubstituteCode; ++a) {
    for (int b = a + 1; b <= kSubstituteCode; ++b) {
      EXPECT_NE(glyphOfCode(a), glyphOfCode(b)) << nameOf(a) << " and " << nameOf(b) << " look the same";
    }
  }
}

// Characters a reader could mistake for one another must differ by more than
// a stray pixel or two.
TEST(FontGlyphs, LookalikesDifferInSeveralPixels) {
  constexpr int kMinimumDifference = 3;
  const char* const pairs[] = {"O0", "OQ", "OD", "0D", "1l", "1I", "lI", "l|", "I|", "1|",
                               "8B", "5S", "2Z", "S$", "il", "gq", "gy", "EF", "PR"};
  for (const char* pair : pairs) {
    EXPECT_GE(differingPixels(glyphOfCode(pair[0]), glyphOfCode(pair[1])), kMinimumDifference)
        << nameOf(pair[0]) << " and " << nameOf(pair[1]);
  }
}

// Catches a glyph stored mirrored or upside down (bit 7 must be the leftmost
// pixel, row 0 the top).
TEST(FontGlyphs, GlyphsAreOrientedLeftToRightAndTopToBottom) {
  const Glyph& ell = glyphOfCode('L');
  for (int row = 0; row < 7; ++row) EXPECT_TRUE(pixelAt(ell, row, 0)) << "row " << row;
  EXPECT_FALSE(pixelAt(ell, 0, 6));
  EXPECT_TRUE(pixelAt(ell, 6, 6));

  const Glyph& tee = glyphOfCode('T');
  EXPECT_GT(std::popcount(tee[0]), std::popcount(tee[6]));

  // The slash rises to the right: its top row is set further right than its lowest.
  const Glyph& slash = glyphOfCode('/');
  EXPECT_LT(std::countr_zero(slash[0]), std::countr_zero(slash[5]));
}

// The right column and the bottom row keep neighbouring cells apart; only the
// underscore, the bar and the descenders reach into them.
TEST(FontGlyphs, RightColumnAndBottomRowStayClear) {
  const std::string bottomRowUsers = "_|gjpqy,;";
  for (int code = kFirstGlyph; code <= kSubstituteCode; ++code) {
    const Glyph& glyph = glyphOfCode(code);
    if (code != '_') {
      for (int row = 0; row < 8; ++row) {
        EXPECT_FALSE(pixelAt(glyph, row, 7)) << nameOf(code) << " uses the right column in row " << row;
      }
    }
    if (bottomRowUsers.find(static_cast<char>(code)) == std::string::npos) {
      EXPECT_EQ(glyph[7], 0) << nameOf(code) << " uses the bottom row";
    }
  }
}

// Capitals and digits share one height and baseline, so a line of them is even.
TEST(FontGlyphs, CapitalsAndDigitsFillRowsZeroToSix) {
  const std::string characters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  for (const char c : characters) {
    const Glyph& glyph = glyphOfCode(c);
    EXPECT_NE(glyph[0], 0) << nameOf(c) << " does not reach the top row";
    EXPECT_NE(glyph[6], 0) << nameOf(c) << " does not reach the baseline";
  }
}

// A run of underscores must join into one ruled line.
TEST(FontGlyphs, UnderscoreIsAFullWidthBottomLine) {
  const Glyph expected{0, 0, 0, 0, 0, 0, 0, 0xFF};
  EXPECT_EQ(glyphOfCode('_'), expected);
}

TEST(FontGlyphs, BytesOutsidePrintableAsciiShowTheSubstitute) {
  const Glyph& substitute = glyphOfCode(kSubstituteCode);
  for (const int code : {0x00, 0x0A, 0x1F, 0x7F, 0x80, 0xB0, 0xFF}) {
    EXPECT_EQ(&glyphFor(static_cast<char>(code)), &substitute) << "byte " << code;
  }
  EXPECT_EQ(&glyphFor(' '), &glyphOfCode(' '));
  EXPECT_EQ(&glyphFor('~'), &glyphOfCode('~'));
}

}  // namespace
}  // namespace vx
