#pragma once
// The picture scaled to its area by the processor, for renderers that draw
// with the processor anyway (SDL's software renderer). The result is what a
// whole-number enlargement followed by one smoothing step down gives (see
// view_geometry.h), computed in one pass: each screen column and row takes
// its colour from one picture column and row, or, where two picture pixels
// meet, a mix of two (mixes of less than a sixteenth are left out). The mixes are worked out once for a size; each picture
// row is scaled across when it has changed, and the rows are then copied down.

#include <cstdint>
#include <vector>

#include "machine/screen_image.h"

namespace vx {

// One screen column (or row) of the area: a mix of two picture columns,
// `weight` 256ths of the second one.
struct ScaleTap {
  int first = 0;
  int second = 0;
  int weight = 0;
  bool operator==(const ScaleTap&) const = default;
};

// The taps of `areaSize` screen pixels showing `sourceSize` picture pixels,
// enlarged `factor` times and smoothed down to the area.
std::vector<ScaleTap> scaleTaps(int sourceSize, int factor, int areaSize);

// A rectangle of the scaled picture, in its own pixels.
struct ScaledRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const ScaledRect&) const = default;
};

class SharpScaler {
 public:
  // Writes `image` scaled to width x height into `pixels` (0x00RRGGBB, `pitch`
  // pixels a row).
  void scale(const ScreenImage& image, int width, int height, std::uint32_t* pixels, int pitch);
  // The same, but writes only the screen pixels that changed since the last
  // picture given here (all of them the first time, after a change of size,
  // or with `everything`), which `pixels` still holds from then; `changed`
  // gets the rectangles written, a few rows of one picture row each.
  void scaleChanges(const ScreenImage& image, int width, int height, std::uint32_t* pixels, int pitch, bool everything,
                    std::vector<ScaledRect>& changed);

 private:
  void prepare(int sourceWidth, int sourceHeight, int width, int height);

  int sourceWidth_ = 0, sourceHeight_ = 0, width_ = 0, height_ = 0;
  std::vector<ScaleTap> across_;
  std::vector<ScaleTap> down_;
  std::vector<std::uint32_t> rows_;   // each picture row scaled across
  std::vector<std::uint8_t> rowsOf_;  // the picture rows_ was made of
  // scaleChanges: the screen columns each picture column shows in, and the
  // picture columns that changed in each row (first > last: none).
  std::vector<int> firstColumnOf_, lastColumnOf_;
  std::vector<std::pair<int, int>> changedColumns_;
  std::vector<std::uint8_t> changesOf_;  // the picture scaleChanges last wrote
};

}  // namespace vx
