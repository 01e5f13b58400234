// The cockpit mask against the cockpit's view regions and attitude-indicator
// face, pixel by pixel.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "machine/display_memory.h"
#include "video/video_tables.h"

namespace vx {
namespace {

std::uint8_t codeAt(int x, int y) { return cockpitMask[displayOffset(x, y)]; }

struct PixelSpan {
  int first;
  int last;
};

struct ViewRowCase {
  int row;
  std::vector<PixelSpan> view;  // pixels seen through the canopy, in pixel columns
};

void PrintTo(const ViewRowCase& c, std::ostream* out) { *out << "row " << c.row; }

class ViewRow : public testing::TestWithParam<ViewRowCase> {};

TEST_P(ViewRow, ViewPixelsAreExactlyTheOpenSpans) {
  const auto& [row, spans] = GetParam();
  for (int x = 0; x < kScreenWidth; ++x) {
    bool inSpan = false;
    for (const auto& span : spans) inSpan = inSpan || (x >= span.first && x <= span.last);
    EXPECT_EQ(codeAt(x, row) == kMaskView, inSpan) << "pixel (" << x << ", " << row << ")";
  }
}

INSTANTIATE_TEST_SUITE_P(
    CockpitMask, ViewRow,
    testing::Values(ViewRowCase{0, {}}, ViewRowCase{15, {}},
                    // The windscreen opens at row 16; the side windows join at row 40.
                    ViewRowCase{16, {{52, 267}}}, ViewRowCase{27, {{52, 271}}}, ViewRowCase{39, {{60, 263}}},
                    ViewRowCase{40, {{0, 27}, {60, 263}, {292, 319}}},
                    ViewRowCase{100, {{0, 75}, {92, 227}, {244, 319}}},
                    ViewRowCase{120, {{0, 91}, {104, 215}, {228, 319}}},
                    // Below the windscreen only the side windows, beside the instrument panel.
                    ViewRowCase{121, {{0, 91}, {228, 319}}}, ViewRowCase{147, {{0, 71}, {248, 319}}},
                    ViewRowCase{174, {{0, 3}, {316, 319}}}, ViewRowCase{175, {{0, 3}, {316, 319}}},
                    ViewRowCase{176, {}}, ViewRowCase{199, {}}),
    [](const testing::TestParamInfo<ViewRowCase>& param) { return "Row" + std::to_string(param.param.row); });

TEST(CockpitMask, RowsAboveAndBelowTheCanopyAreAllFrame) {
  for (int y = 0; y < kScreenHeight; ++y) {
    if (y >= 16 && y <= 175) continue;
    for (int x = 0; x < kScreenWidth; x += 4) {
      EXPECT_EQ(codeAt(x, y), kMaskFrame) << "pixel (" << x << ", " << y << ")";
    }
  }
}

TEST(CockpitMask, BytesBetweenTheBanksAreFrame) {
  for (std::size_t offset = 8000; offset < 8192; ++offset) {
    EXPECT_EQ(cockpitMask[offset], kMaskFrame) << "byte " << offset;
  }
}

struct FaceRowCase {
  int row;
  std::array<std::uint8_t, 11> codes;  // byte columns 26..36
};

void PrintTo(const FaceRowCase& c, std::ostream* out) { *out << "row " << c.row; }

class FaceRow : public testing::TestWithParam<FaceRowCase> {};

TEST_P(FaceRow, CodesOfTheFaceBytes) {
  const auto& [row, codes] = GetParam();
  for (int column = 26; column <= 36; ++column) {
    EXPECT_EQ(codeAt(column * 4, row), codes[static_cast<std::size_t>(column - 26)])
        << "row " << row << ", byte column " << column;
  }
  // Beside the face the panel is frame.
  EXPECT_EQ(codeAt(25 * 4, row), kMaskFrame);
  EXPECT_EQ(codeAt(37 * 4, row), kMaskFrame);
}

INSTANTIATE_TEST_SUITE_P(
    CockpitMask, FaceRow,
    testing::Values(FaceRowCase{130, {0x01, 0x01, 0x01, 0x01, 0x02, 0xCF, 0xF0, 0x01, 0x01, 0x01, 0x01}},
                    FaceRowCase{146, {0x02, 0x02, 0x02, 0xCC, 0x0C, 0x09, 0xC0, 0xCF, 0x02, 0x02, 0xFC}},
                    FaceRowCase{147, {0x03, 0xF0, 0x09, 0x09, 0x09, 0x09, 0x09, 0x09, 0x09, 0x3F, 0x09}},
                    FaceRowCase{164, {0x01, 0x01, 0x01, 0x01, 0x02, 0xCF, 0xF0, 0x01, 0x01, 0x01, 0x01}}),
    [](const testing::TestParamInfo<FaceRowCase>& param) { return "Row" + std::to_string(param.param.row); });

// What the attitude indicator may draw: the face, and the pixels of a rim byte
// whose two bits are both set in its code.
bool faceDrawable(int x, int y) {
  const std::uint8_t code = codeAt(x, y);
  if (code == kMaskFace) return true;
  if (code == kMaskView || code == kMaskFrame || code == kMaskSymbol) return false;
  const int bits = (code >> (6 - 2 * (x % 4))) & 3;
  return bits == 3;
}

TEST(CockpitMask, AttitudeIndicatorDrawsOnlyInsideItsFaceAndAroundItsMarks) {
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (y >= 130 && y <= 164 && x >= 104 && x <= 147) continue;
      ASSERT_FALSE(faceDrawable(x, y)) << "pixel (" << x << ", " << y << ") outside the face";
    }
  }
  // The index marks at the top and bottom, and the aircraft symbol.
  for (const int y : {130, 131, 132, 162, 163, 164}) EXPECT_FALSE(faceDrawable(125, y)) << y;
  for (int x = 110; x <= 140; ++x) EXPECT_FALSE(faceDrawable(x, 147)) << x;
  // Inside the face, and the drawable pixels of rim bytes.
  EXPECT_TRUE(faceDrawable(125, 140));
  EXPECT_TRUE(faceDrawable(124, 130));  // CF keeps only the second pixel of its byte
  EXPECT_TRUE(faceDrawable(126, 130));
  EXPECT_TRUE(faceDrawable(107, 147));  // 03: only the last pixel
  EXPECT_FALSE(faceDrawable(104, 147));
}

TEST(CockpitMask, OnlyTheKnownCodesOccur) {
  const std::set<int> rimPatterns = {0x03, 0x0C, 0x0F, 0x3F, 0xC0, 0xCC, 0xCF, 0xF0, 0xFC};
  std::set<int> faceCodes;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; x += 4) {
      const int code = codeAt(x, y);
      const bool inFace = y >= 130 && y <= 164 && x >= 104 && x <= 147;
      if (!inFace) {
        EXPECT_TRUE(code == kMaskView || code == kMaskFrame) << "pixel (" << x << ", " << y << ")";
      } else {
        EXPECT_TRUE(code == kMaskFrame || code == kMaskFace || code == kMaskSymbol || rimPatterns.count(code) == 1)
            << "pixel (" << x << ", " << y << ") code " << code;
        faceCodes.insert(code);
      }
    }
  }
  // Every rim pattern is used somewhere on the face.
  for (const int pattern : rimPatterns) EXPECT_EQ(faceCodes.count(pattern), 1u) << pattern;
}

}  // namespace
}  // namespace vx
