/*
 * Scales an RGB picture in two steps, across into rows_ and then down into the caller's pixels.
 * scaleTaps works out which one or two picture columns or rows colour each screen column or row,
 * and prepare redoes these tables when a size changes. scale writes the whole area, while
 * scaleChanges writes spans of screen columns around what changed and lists them. Each compares
 * with its own copy of the last picture, rowsOf_ or changesOf_, but both write rows_, so one
 * object is to be used through one of the two.
 */
#include "backends/sdl/sharp_scaler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "backends/sdl/view_geometry.h"

namespace vx {

namespace {
// The two weights of a mix add up to this, so dividing by it is a shift by 8.
constexpr int kWhole = 256;
// Mixes fainter than this (in 256ths) are not made: they cannot be seen, and
// without them every picture pixel of a picture enlarged one and a half
// times or more has a screen line of its own colour.
constexpr int kFaintest = 16;

std::uint32_t packed(const std::uint8_t* rgb) {
  return (std::uint32_t{rgb[0]} << 16) | (std::uint32_t{rgb[1]} << 8) | std::uint32_t{rgb[2]};
}

// `weight` 256ths of b, the rest of a, each channel rounded.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, int weight) {
  const auto w = static_cast<std::uint32_t>(weight);
  const std::uint32_t rest = kWhole - w;
  // Red and blue share one multiplication: a channel reaches at most 255 * 256 + 128 = 65408,
  // which fits in 16 bits and cannot carry into the next. The added 0x80 per channel rounds to
  // nearest, so black and white at weight 128 give (255 * 128 + 128) >> 8 = 128.
  const std::uint32_t redBlue = ((a & 0xFF00FFu) * rest + (b & 0xFF00FFu) * w + 0x800080u) >> 8;
  const std::uint32_t green = ((a & 0x00FF00u) * rest + (b & 0x00FF00u) * w + 0x008000u) >> 8;
  return (redBlue & 0xFF00FFu) | (green & 0x00FF00u);
}
}  // namespace

std::vector<ScaleTap> scaleTaps(int sourceSize, int factor, int areaSize) {
  std::vector<ScaleTap> taps(static_cast<std::size_t>(std::max(areaSize, 0)));
  if (sourceSize <= 0 || factor <= 0 || areaSize <= 0) return taps;
  const int enlarged = sourceSize * factor;
  for (int i = 0; i < areaSize; ++i) {
    // The centre of screen pixel i on the enlarged picture, and the two
    // enlarged pixels around it, as linear smoothing samples them.
    const double at = (i + 0.5) * enlarged / areaSize - 0.5;
    const double floorAt = std::floor(at);
    // A factor too small to reach the area puts the outermost centres beyond the enlarged picture;
    // the clamp then repeats the edge pixel.
    const int left = std::clamp(static_cast<int>(floorAt), 0, enlarged - 1);
    const int right = std::clamp(static_cast<int>(floorAt) + 1, 0, enlarged - 1);
    ScaleTap& tap = taps[static_cast<std::size_t>(i)];
    // Two enlarged pixels that repeat the same picture pixel need no mix. From 320 to 480 with
    // factor 2, screen pixel 0 samples at 0.17, inside picture pixel 0; pixel 1 samples at 1.5,
    // between enlarged pixels 1 and 2, so it is picture pixels 0 and 1 at weight 128.
    tap.first = left / factor;
    tap.second = right / factor;
    tap.weight = tap.first == tap.second ? 0 : static_cast<int>(std::lround((at - floorAt) * kWhole));
    // Weights 16 to 240 stay mixes; outside them the nearer pixel is taken alone. Both indices are
    // then set alike, so `second` is a valid index even at weight 0.
    if (tap.weight < kFaintest) tap = {tap.first, tap.first, 0};
    if (tap.weight > kWhole - kFaintest) tap = {tap.second, tap.second, 0};
  }
  return taps;
}

void SharpScaler::prepare(int sourceWidth, int sourceHeight, int width, int height) {
  if (sourceWidth == sourceWidth_ && sourceHeight == sourceHeight_ && width == width_ && height == height_) return;
  sourceWidth_ = sourceWidth;
  sourceHeight_ = sourceHeight;
  width_ = width;
  height_ = height;
  const Enlargement factor = enlargementFor(sourceWidth, sourceHeight, {0, 0, width, height});
  across_ = scaleTaps(sourceWidth, factor.across, width);
  down_ = scaleTaps(sourceHeight, factor.down, height);
  rows_.resize(static_cast<std::size_t>(sourceHeight) * static_cast<std::size_t>(width));
  // Empty copies no longer match the picture's size, which makes both scaling methods rebuild
  // every row; rows_ still holds colours laid out for the old size.
  rowsOf_.clear();
  changesOf_.clear();
  firstColumnOf_.assign(static_cast<std::size_t>(sourceWidth), width);
  lastColumnOf_.assign(static_cast<std::size_t>(sourceWidth), -1);
  // Both taps count, because a mixed screen column changes with either of its picture columns.
  // From 320 to 480, picture column 0 shows in screen columns 0 and 1.
  for (int x = 0; x < width; ++x)
    for (const int column : {across_[static_cast<std::size_t>(x)].first, across_[static_cast<std::size_t>(x)].second}) {
      auto& first = firstColumnOf_[static_cast<std::size_t>(column)];
      auto& last = lastColumnOf_[static_cast<std::size_t>(column)];
      first = std::min(first, x);
      last = std::max(last, x);
    }
  changedColumns_.assign(static_cast<std::size_t>(sourceHeight), {0, -1});
}

void SharpScaler::scale(const ScreenImage& image, int width, int height, std::uint32_t* pixels, int pitch) {
  if (image.width <= 0 || image.height <= 0 || width <= 0 || height <= 0) return;
  prepare(image.width, image.height, width, height);
  const auto rowLength = static_cast<std::size_t>(width);
  const auto sourceRowBytes = static_cast<std::size_t>(image.width * 3);
  const bool known = rowsOf_.size() == image.rgb.size();
  for (int y = 0; y < image.height; ++y) {
    const std::uint8_t* source = image.rgb.data() + static_cast<std::size_t>(y) * sourceRowBytes;
    std::uint8_t* madeOf = known ? rowsOf_.data() + static_cast<std::size_t>(y) * sourceRowBytes : nullptr;
    // An unchanged picture row keeps its scaled row from an earlier call, which is valid because
    // prepare empties rowsOf_ when a size changes.
    if (known && std::memcmp(source, madeOf, sourceRowBytes) == 0) continue;
    std::uint32_t* row = rows_.data() + static_cast<std::size_t>(y) * rowLength;
    for (std::size_t x = 0; x < rowLength; ++x) {
      const ScaleTap& tap = across_[x];
      const std::uint32_t first = packed(source + tap.first * 3);
      row[x] = tap.weight == 0 ? first : mix(first, packed(source + tap.second * 3), tap.weight);
    }
    if (known) std::memcpy(madeOf, source, sourceRowBytes);
  }
  if (!known) rowsOf_ = image.rgb;
  for (int y = 0; y < height; ++y) {
    const ScaleTap& tap = down_[static_cast<std::size_t>(y)];
    std::uint32_t* out = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
    const std::uint32_t* first = rows_.data() + static_cast<std::size_t>(tap.first) * rowLength;
    if (tap.weight == 0) {
      std::memcpy(out, first, rowLength * sizeof(std::uint32_t));
      continue;
    }
    const std::uint32_t* second = rows_.data() + static_cast<std::size_t>(tap.second) * rowLength;
    // Equal colours skip the mix, which would give the same colour back.
    for (std::size_t x = 0; x < rowLength; ++x)
      out[x] = first[x] == second[x] ? first[x] : mix(first[x], second[x], tap.weight);
  }
}

void SharpScaler::scaleChanges(const ScreenImage& image, int width, int height, std::uint32_t* pixels, int pitch,
                               bool everything, std::vector<ScaledRect>& changed) {
  // Cleared before the early return, so an empty picture or area reports no rectangles left from
  // the last call.
  changed.clear();
  if (image.width <= 0 || image.height <= 0 || width <= 0 || height <= 0) return;
  prepare(image.width, image.height, width, height);
  const auto sourceRowBytes = static_cast<std::size_t>(image.width * 3);
  const bool known = !everything && changesOf_.size() == image.rgb.size();
  const auto rowLength = static_cast<std::size_t>(width);
  // Which picture columns of each row changed, and the rows scaled across
  // again where they did.
  for (int y = 0; y < image.height; ++y) {
    const std::uint8_t* source = image.rgb.data() + static_cast<std::size_t>(y) * sourceRowBytes;
    auto& columns = changedColumns_[static_cast<std::size_t>(y)];
    columns = {0, image.width - 1};
    if (known) {
      const std::uint8_t* before = changesOf_.data() + static_cast<std::size_t>(y) * sourceRowBytes;
      // Trims equal pixels from both ends, leaving one span per row: changes in columns 10 and 300
      // give 10 to 300. A row without changes ends with first = image.width and last one less,
      // which marks it as empty.
      int first = 0, last = image.width - 1;
      while (first <= last && std::memcmp(source + 3 * first, before + 3 * first, 3) == 0) ++first;
      while (last >= first && std::memcmp(source + 3 * last, before + 3 * last, 3) == 0) --last;
      columns = {first, last};
    }
    if (columns.first > columns.second) continue;
    const int from = firstColumnOf_[static_cast<std::size_t>(columns.first)];
    const int to = lastColumnOf_[static_cast<std::size_t>(columns.second)];
    if (from > to) continue;
    std::uint32_t* row = rows_.data() + static_cast<std::size_t>(y) * rowLength;
    for (int x = from; x <= to; ++x) {
      const ScaleTap& tap = across_[static_cast<std::size_t>(x)];
      const std::uint32_t first = packed(source + tap.first * 3);
      row[x] = tap.weight == 0 ? first : mix(first, packed(source + tap.second * 3), tap.weight);
    }
  }
  // Brought up to date only after the comparison above; the rows skipped here equal their copy
  // already.
  if (known) {
    for (int y = 0; y < image.height; ++y) {
      const auto& columns = changedColumns_[static_cast<std::size_t>(y)];
      if (columns.first > columns.second) continue;
      const std::size_t at = static_cast<std::size_t>(y) * sourceRowBytes;
      std::memcpy(changesOf_.data() + at, image.rgb.data() + at, sourceRowBytes);
    }
  } else {
    changesOf_ = image.rgb;
  }
  // Each screen row where either of its picture rows changed, across the
  // screen columns of the changed picture columns; rows alike are one rectangle.
  for (int y = 0; y < height; ++y) {
    const ScaleTap& tap = down_[static_cast<std::size_t>(y)];
    // A copy, since widening it below must not alter the entry that other screen rows read too.
    auto columns = changedColumns_[static_cast<std::size_t>(tap.first)];
    if (tap.weight != 0) {
      const auto& second = changedColumns_[static_cast<std::size_t>(tap.second)];
      // An empty span must not enter the min and max: joining {320, 319} with {10, 20} would give
      // 10 to 319 instead of 10 to 20.
      if (columns.first > columns.second) {
        columns = second;
      } else if (second.first <= second.second) {
        columns = {std::min(columns.first, second.first), std::max(columns.second, second.second)};
      }
    }
    if (columns.first > columns.second) continue;
    const int from = firstColumnOf_[static_cast<std::size_t>(columns.first)];
    const int to = lastColumnOf_[static_cast<std::size_t>(columns.second)];
    if (from > to) continue;
    std::uint32_t* out = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
    const std::uint32_t* first = rows_.data() + static_cast<std::size_t>(tap.first) * rowLength;
    const std::uint32_t* second = rows_.data() + static_cast<std::size_t>(tap.second) * rowLength;
    for (int x = from; x <= to; ++x)
      out[x] = tap.weight == 0 || first[x] == second[x] ? first[x] : mix(first[x], second[x], tap.weight);
    // Rows come in rising order, so only the last rectangle can grow, and only if it ends right
    // above y with the same columns. Rows 4 and 5 with equal spans become one rectangle of height
    // 2; a skipped row starts a new one.
    if (!changed.empty() && changed.back().x == from && changed.back().width == to - from + 1 &&
        changed.back().y + changed.back().height == y) {
      ++changed.back().height;
    } else {
      changed.push_back({from, y, to - from + 1, 1});
    }
  }
}

}  // namespace vx
