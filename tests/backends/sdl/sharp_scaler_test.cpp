/*
 * Checks SharpScaler against a slow reference that works out each output pixel on its own, and
 * against fresh scalers once the picture has changed. For scaleChanges it also compares the screen
 * before and after each call with the rectangles reported. The table behind the blending,
 * scaleTaps, is tested directly. The pictures come from fixed seeds, so a failure repeats.
 */
#include "backends/sdl/sharp_scaler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "backends/sdl/view_geometry.h"

namespace vx {
namespace {

ScreenImage randomPicture(int width, int height, unsigned seed) {
  constexpr std::uint8_t kLevels[] = {0x00, 0x55, 0xAA, 0xFF};
  std::mt19937 random(seed);
  ScreenImage image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 3))};
  for (auto& byte : image.rgb) byte = kLevels[random() % 4];
  return image;
}

// The way the picture went before, spelled out: every pixel repeated a whole
// number of times across and down, then each screen pixel sampled linearly
// at its centre, leaving out mixes of less than a sixteenth.
std::vector<std::uint32_t> enlargedThenSmoothed(const ScreenImage& image, int width, int height) {
  const Enlargement factor = enlargementFor(image.width, image.height, {0, 0, width, height});
  const int bigWidth = image.width * factor.across, bigHeight = image.height * factor.down;
  auto channel = [&](int x, int y, int c) {
    // Clamping comes before the division because the sample to the right or below can lie one past
    // the edge, as it does at exact sizes. The division undoes the enlargement: with a factor of
    // 5, enlarged column 7 belongs to picture column 1.
    x = std::clamp(x, 0, bigWidth - 1) / factor.across;
    y = std::clamp(y, 0, bigHeight - 1) / factor.down;
    return static_cast<double>(image.rgb[static_cast<std::size_t>((y * image.width + x) * 3 + c)]);
  };
  std::vector<std::uint32_t> out;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // The halves line up pixel centres. With 160 enlarged columns on 144, screen column 0
      // samples at 0.06, which counts as 0; column 1 at 1.17 mixes two copies of the same picture
      // column; column 4 at 4.5 mixes enlarged columns 4 and 5, where picture columns 0 and 1
      // meet.
      const double sx = (x + 0.5) * bigWidth / width - 0.5, sy = (y + 0.5) * bigHeight / height - 0.5;
      const int x0 = static_cast<int>(std::floor(sx)), y0 = static_cast<int>(std::floor(sy));
      auto faint = [](double t) { return t < 1.0 / 16 ? 0.0 : t > 15.0 / 16 ? 1.0 : t; };
      const double tx = faint(sx - x0), ty = faint(sy - y0);
      std::uint32_t pixel = 0;
      for (int c = 0; c < 3; ++c) {
        const double top = channel(x0, y0, c) * (1 - tx) + channel(x0 + 1, y0, c) * tx;
        const double bottom = channel(x0, y0 + 1, c) * (1 - tx) + channel(x0 + 1, y0 + 1, c) * tx;
        // Three shifts leave the first channel in bits 16 to 23 and the top byte zero.
        pixel = (pixel << 8) | static_cast<std::uint32_t>(std::lround(top * (1 - ty) + bottom * ty));
      }
      out.push_back(pixel);
    }
  return out;
}

// Compares the three low bytes only, so whatever the scaler puts in the top byte has no effect.
int largestChannelDifference(std::uint32_t a, std::uint32_t b) {
  int most = 0;
  for (int shift = 0; shift < 24; shift += 8)
    most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
  return most;
}

struct SizeCase {
  int sourceWidth, sourceHeight, width, height;
};

TEST(SharpScaler, GivesThePixelsOfAWholeEnlargementSmoothedDown) {
  const SizeCase cases[] = {
      {32, 20, 144, 108},  // 1440 x 1080 from 320 x 200, a tenth of it
      {32, 20, 53, 40},    // 533 x 400
      {32, 20, 160, 120},  // exact: 5 x 6
      {64, 20, 128, 96},   // the text screen
      {32, 20, 26, 20},    // smaller than the picture
      {32, 20, 128, 96},   // whole multiples of 320 x 240
  };
  // One scaler serves every size, so anything it keeps from one call must not leak into the next
  // size.
  SharpScaler scaler;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.sourceWidth) + " x " + std::to_string(c.sourceHeight) + " to " +
                 std::to_string(c.width) + " x " + std::to_string(c.height));
    const ScreenImage picture = randomPicture(c.sourceWidth, c.sourceHeight, static_cast<unsigned>(c.width));
    // The three spare pixels at the end of each row keep their marker unless the scaler writes too
    // far or takes the width for the pitch.
    const int pitch = c.width + 3;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(pitch * c.height), 0xDEADBEEF);
    scaler.scale(picture, c.width, c.height, pixels.data(), pitch);
    const auto wanted = enlargedThenSmoothed(picture, c.width, c.height);
    // Differences of up to two levels in a channel pass, which leaves room for rounding; the rest
    // are counted and reported once per size rather than once per pixel.
    int faults = 0;
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x)
        if (largestChannelDifference(pixels[static_cast<std::size_t>(y * pitch + x)],
                                     wanted[static_cast<std::size_t>(y * c.width + x)]) > 2)
          ++faults;
      EXPECT_EQ(pixels[static_cast<std::size_t>(y * pitch + c.width)], 0xDEADBEEFu) << "wrote past row " << y;
    }
    EXPECT_EQ(faults, 0);
  }
}

TEST(SharpScaler, APictureChangedInOneRowIsScaledAsAFreshOne) {
  SharpScaler scaler, fresh;
  ScreenImage picture = randomPicture(32, 20, 1);
  std::vector<std::uint32_t> first(144 * 108), again(144 * 108), wanted(144 * 108);
  scaler.scale(picture, 144, 108, first.data(), 144);
  // Flips one channel of the pixel at column 5, row 7. With the four levels used, the exclusive or
  // moves the value by 170 either way, enough to be seen after scaling.
  picture.rgb[static_cast<std::size_t>((7 * 32 + 5) * 3)] ^= 0xAA;
  scaler.scale(picture, 144, 108, again.data(), 144);
  fresh.scale(picture, 144, 108, wanted.data(), 144);
  EXPECT_EQ(again, wanted);
  EXPECT_NE(again, first);
}

// Only the changes written: after each change of the picture the screen is
// what a fresh scaling gives, and every screen pixel that changed lies in one
// of the rectangles given; the sizes are whole multiples, between them, and the
// 2880 x 2160 of a large screen.
TEST(SharpScaler, ScalingOnlyTheChangesGivesTheFreshPictureAndNamesWhatChanged) {
  struct Size {
    int width, height;
  };
  for (const Size size : {Size{320, 240}, Size{437, 300}, Size{1280, 960}, Size{2880, 2160}}) {
    SharpScaler scaler;
    ScreenImage picture = randomPicture(320, 200, 5);
    const auto pixels = static_cast<std::size_t>(size.width * size.height);
    // The filler is no scaled picture, so the first call has to write the whole screen. Later
    // rounds pass the same buffer again, because scaleChanges relies on its last result still
    // being there.
    std::vector<std::uint32_t> screen(pixels, 0x123456), wanted(pixels);
    std::vector<ScaledRect> changed;
    scaler.scaleChanges(picture, size.width, size.height, screen.data(), size.width, false, changed);
    SharpScaler().scale(picture, size.width, size.height, wanted.data(), size.width);
    ASSERT_EQ(screen, wanted) << size.width << " x " << size.height << ": the first picture";
    std::mt19937 random(6);
    // Round 1 changes the corners, 2 a whole row, 3 nothing, and 0, 4 and 5 scatter forty pixels.
    for (int round = 0; round < 6; ++round) {
      // A few pixels anywhere, a pixel at each corner, a whole row, or nothing.
      const std::vector<std::uint32_t> before = screen;
      const auto put = [&picture](int x, int y, std::uint8_t level) {
        for (int c = 0; c < 3; ++c) picture.rgb[static_cast<std::size_t>((y * 320 + x) * 3 + c)] = level;
      };
      if (round == 1) {
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{319, 0}, std::pair{0, 199}, std::pair{319, 199}})
          put(x, y, static_cast<std::uint8_t>(picture.rgb[static_cast<std::size_t>((y * 320 + x) * 3)] ^ 0xFF));
      } else if (round == 2) {
        for (int x = 0; x < 320; ++x) put(x, 100, static_cast<std::uint8_t>(0x55 * (x % 4)));
      } else if (round != 3) {
        for (int i = 0; i < 40; ++i) put(static_cast<int>(random() % 320), static_cast<int>(random() % 200), 0xAA);
      }
      scaler.scaleChanges(picture, size.width, size.height, screen.data(), size.width, false, changed);
      // A new scaler has no earlier picture to compare with, so its result does not depend on
      // change tracking.
      SharpScaler().scale(picture, size.width, size.height, wanted.data(), size.width);
      ASSERT_EQ(screen, wanted) << size.width << " x " << size.height << " round " << round;
      std::vector<bool> named(pixels, false);
      for (const ScaledRect& rect : changed)
        for (int y = rect.y; y < rect.y + rect.height; ++y)
          for (int x = rect.x; x < rect.x + rect.width; ++x) named[static_cast<std::size_t>(y * size.width + x)] = true;
      std::size_t unnamed = 0, namedCount = 0;
      for (std::size_t i = 0; i < pixels; ++i) {
        // Only a pixel that changed without being named is an error. Rectangles may cover
        // unchanged pixels too, so a rectangle over the whole screen would pass this check; the
        // count in round 0 rules that out.
        unnamed += screen[i] != before[i] && !named[i] ? 1u : 0u;
        namedCount += named[i] ? 1u : 0u;
      }
      EXPECT_EQ(unnamed, 0u) << size.width << " x " << size.height << " round " << round;
      if (round == 3) {
        EXPECT_TRUE(changed.empty()) << "nothing changed, nothing to show";
      }
      if (round == 0) {
        // Forty of 64000 picture pixels are 1 in 1600, so a tenth of the screen leaves ample room
        // for blending and for joined rectangles.
        EXPECT_LT(namedCount, pixels / 10) << "forty pixels name far less than the screen";
      }
    }
  }
}

TEST(ScaleTaps, BlendOnlyWhereTwoPicturePixelsMeet) {
  // 320 to 1440 across: 5 times enlarged, then smoothed to nine tenths. At
  // most one screen column between two picture columns is a mix.
  const auto taps = scaleTaps(320, 5, 1440);
  int mixes = 0;
  for (std::size_t i = 0; i < taps.size(); ++i) {
    const ScaleTap& tap = taps[i];
    if (tap.weight == 0) {
      EXPECT_EQ(tap.first, tap.second);
      continue;
    }
    ++mixes;
    EXPECT_EQ(tap.second, tap.first + 1) << i;
    EXPECT_TRUE(i == 0 || taps[i - 1].weight == 0) << "two mixed columns in a row at " << i;
  }
  EXPECT_GT(mixes, 0);
  // 320 picture columns have 319 seams between them, and each allows one mix at most.
  EXPECT_LE(mixes, 319);
  EXPECT_EQ(taps.front(), (ScaleTap{0, 0, 0}));
  EXPECT_EQ(taps.back(), (ScaleTap{319, 319, 0}));
  // At an exact multiple nothing is mixed.
  for (const ScaleTap& tap : scaleTaps(200, 6, 1200)) EXPECT_EQ(tap.weight, 0);
}

}  // namespace
}  // namespace vx
