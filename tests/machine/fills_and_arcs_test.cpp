#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <numbers>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "machine/number_text.h"
#include "machine/screen.h"
#include "tests/machine/random_picture.h"

namespace vx {
namespace {

int count(const Screen& screen, int colour) {
  int n = 0;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) n += screen.readPixel(x, y) == colour;
  return n;
}

TEST(FloodFill, StaysInsideAFrameAndRepaintsOtherColoursThere) {
  Screen screen;
  screen.drawBox(157, 128, 220, 164, 3);
  screen.drawLine(160, 140, 200, 150, 1);  // a map line inside the window
  screen.setPixel(10, 10, 2);              // something outside
  screen.floodFill(189, 146, 0, 3);
  EXPECT_EQ(count(screen, 1), 0);
  EXPECT_EQ(screen.readPixel(10, 10), 2);
  screen.floodFill(189, 146, 2, 3);
  EXPECT_EQ(count(screen, 2), 62 * 35 + 1);
  EXPECT_EQ(screen.readPixel(156, 146), 0);
}

TEST(FloodFill, SpreadsFourConnectedSoADiagonalStopsIt) {
  Screen screen;
  screen.drawLine(0, 50, 50, 0, 3);  // one pixel thick, diagonal
  screen.floodFill(5, 5, 1, 3);
  EXPECT_EQ(screen.readPixel(5, 5), 1);
  EXPECT_EQ(screen.readPixel(40, 40), 0);
  EXPECT_EQ(count(screen, 1), 50 * 51 / 2);
}

// The fill as its definition says it: the seed's 4-connected region of
// non-border pixels, a pixel at a time.
void referenceFill(DisplayMemory& memory, int x, int y, int fill, int border) {
  if (!onScreen(x, y) || pixelAt(memory, x, y) == (border & 3)) return;
  std::vector<bool> seen(kScreenWidth * kScreenHeight);
  std::vector<std::pair<int, int>> todo{{x, y}};
  seen[static_cast<std::size_t>(y * kScreenWidth + x)] = true;
  std::vector<std::pair<int, int>> region;
  while (!todo.empty()) {
    const auto [px, py] = todo.back();
    todo.pop_back();
    region.emplace_back(px, py);
    for (const auto& [nx, ny] : {std::pair{px - 1, py}, {px + 1, py}, {px, py - 1}, {px, py + 1}}) {
      if (!onScreen(nx, ny) || seen[static_cast<std::size_t>(ny * kScreenWidth + nx)]) continue;
      if (pixelAt(memory, nx, ny) == (border & 3)) continue;
      seen[static_cast<std::size_t>(ny * kScreenWidth + nx)] = true;
      todo.emplace_back(nx, ny);
    }
  }
  for (const auto& [px, py] : region) putPixel(memory, px, py, fill);
}

TEST(FloodFill, CoversExactlyTheSeedsRegionOnPicturesOfEveryKind) {
  // Random pictures from sparse to dense in the border colour, with walls at
  // the screen's edges and across byte boundaries, filled from many seeds with
  // every fill colour (the border's own, an inside colour's) and compared
  // with the fill a pixel at a time.
  std::uint32_t random = 12345;
  auto next = [&random] {
    random = random * 1103515245u + 12345u;
    return random >> 8;
  };
  for (int picture = 0; picture < 24; ++picture) {
    Screen screen;
    const unsigned density = 1 + static_cast<unsigned>(picture % 8) * 9;  // percent of border pixels
    const int border = picture % 4;
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x)
        screen.setPixel(
            x, y,
            next() % 100 < density ? border : static_cast<int>(next() % 4 == 0 ? (border + 1) % 4 : (border + 2) % 4));
    if (picture % 3 == 0) {
      for (int y = 0; y < kScreenHeight; ++y) screen.setPixel(63 + picture, y, border);
      for (int x = 0; x < kScreenWidth; ++x) screen.setPixel(x, 128, border);
    }
    for (int seed = 0; seed < 6; ++seed) {
      const int x = seed == 0 ? 0 : seed == 1 ? kScreenWidth - 1 : static_cast<int>(next() % kScreenWidth);
      const int y = seed == 0 ? 0 : seed == 1 ? kScreenHeight - 1 : static_cast<int>(next() % kScreenHeight);
      const int fill = static_cast<int>(next() % 4);
      DisplayMemory expected = screen.memory();
      referenceFill(expected, x, y, fill, border);
      screen.floodFill(x, y, fill, border);
      ASSERT_TRUE(screen.memory() == expected)
          << "picture " << picture << ", seed (" << x << ", " << y << "), fill " << fill << ", border " << border;
    }
  }
}

TEST(FloodFill, ABorderColouredOrOffScreenSeedFillsNothing) {
  Screen screen;
  screen.drawBox(10, 10, 20, 20, 3);
  screen.floodFill(10, 15, 1, 3);
  screen.floodFill(-1, 15, 1, 3);
  screen.floodFill(15, 200, 1, 3);
  EXPECT_EQ(count(screen, 1), 0);
  // A fill whose colour is the border's still ends.
  screen.floodFill(15, 15, 3, 3);
  EXPECT_EQ(count(screen, 3), 11 * 11);
}

// The quarter outlines of radii 0 to 40 as the period machine drew them (x
// right, y up from the centre pixel), kept beside this test.
std::map<int, std::vector<std::pair<int, int>>> quarterOutlines() {
  std::ifstream in(std::filesystem::path(VORANEX_SOURCE_DIR) / "tests/machine/arc_quarter_outlines.json");
  const auto json = nlohmann::json::parse(in);
  std::map<int, std::vector<std::pair<int, int>>> outlines;
  for (const auto& [radius, outline] : json.at("outlines").items())
    for (const auto& point : outline.at("points"))
      outlines[std::stoi(radius)].emplace_back(point.at(0).get<int>(), point.at(1).get<int>());
  return outlines;
}

using Pixels = std::set<std::pair<int, int>>;

// The drawn pixels of a colour, as screen positions.
Pixels pixelsOf(const Screen& screen, int colour) {
  Pixels pixels;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      if (screen.readPixel(x, y) == colour) pixels.emplace(x, y);
  return pixels;
}

// A quarter outline mirrored into all four quarters around a centre.
Pixels wholeFigure(const std::vector<std::pair<int, int>>& quarter, int cx, int cy) {
  Pixels pixels;
  for (const auto& [x, y] : quarter)
    for (const int sx : {1, -1})
      for (const int sy : {1, -1}) pixels.emplace(cx + sx * x, cy - sy * y);
  return pixels;
}

constexpr double kGameTurn = 2.0 * static_cast<double>(3.14159f);  // the game's 2 x piValue

TEST(Arcs, TheWholeFigureIsTheQuarterOutlineMirrored) {
  for (const auto& [r, quarter] : quarterOutlines()) {
    Screen screen;
    screen.drawArc(160, 100, r, 3, 0, 2 * std::numbers::pi);
    EXPECT_EQ(pixelsOf(screen, 3), wholeFigure(quarter, 160, 100)) << "radius " << r;
  }
}

TEST(Arcs, TheGamesFullCircleIsWholeAndHoldsAFillUpToRadiusFortyFour) {
  const auto outlines = quarterOutlines();
  for (int r = 1; r <= 44; ++r) {
    Screen screen;
    screen.drawArc(160, 96, r, 3, 0.04, kGameTurn);
    if (outlines.contains(r)) {
      EXPECT_EQ(pixelsOf(screen, 3), wholeFigure(outlines.at(r), 160, 96)) << r;
    }
    screen.floodFill(160, 96, 1, 3);
    const int b = (107 * r + 64) / 128;
    int outside = 0;
    for (const auto& [x, y] : pixelsOf(screen, 1)) outside += std::abs(x - 160) >= r || std::abs(y - 96) >= b;
    EXPECT_EQ(outside, 0) << "radius " << r << " leaks";
    EXPECT_GT(count(screen, 1), 0) << r;
  }
}

TEST(Arcs, FromRadiusFortyFiveTheGamesFullCircleLacksThePixelAboveThreeOClock) {
  for (const int r : {45, 60}) {
    Screen whole, game;
    whole.drawArc(160, 100, r, 3, 0, 2 * std::numbers::pi);
    game.drawArc(160, 100, r, 3, 0.04, kGameTurn);
    Pixels expected = pixelsOf(whole, 3);
    ASSERT_EQ(expected.erase({160 + r, 99}), 1U) << r;
    EXPECT_EQ(pixelsOf(game, 3), expected) << r;
  }
}

TEST(Arcs, TheLimitsSelectOutlinePixelsAndAddNoEndPixel) {
  struct Case {
    const char* what;
    int r;
    double start, end;
    std::vector<std::pair<int, int>> in, out;  // x right, y up from the centre
    std::size_t pixels;
  };
  const Case cases[] = {
      {"gauge scale: begins at (9, 7), as (9, 6) is off the outline",
       12,
       static_cast<double>(0.7f),
       static_cast<double>(2.5f),
       {{9, 7}, {0, 10}, {-10, 6}},
       {{9, 6}, {10, 6}, {-10, 5}, {0, -10}},
       20},
      {"hub: complete", 2, static_cast<double>(0.1f), kGameTurn, {{2, 0}, {2, 1}, {1, 2}, {2, -1}}, {}, 12},
      {"upper half: both axis ends, nothing below",
       10,
       0,
       std::numbers::pi,
       {{10, 0}, {-10, 0}, {0, 8}},
       {{10, -1}, {-10, -1}, {0, -8}},
       27},
      {"start above end: through 3 o'clock",
       10,
       5.3,
       1.0,
       {{10, 0}, {5, 7}, {10, -1}},
       {{-10, 0}, {0, 8}, {0, -8}},
       16},
      {"equal limits on the outline: that pixel", 10, 0, 0, {{10, 0}}, {}, 1},
      {"equal limits off the outline: nothing", 12, static_cast<double>(0.7f), static_cast<double>(0.7f), {}, {}, 0},
      {"radius 0: the centre alone", 0, 1.0, 2.0, {{0, 0}}, {}, 1},
      {"radius 1: the four neighbours", 1, 0.04, kGameTurn, {{1, 0}, {-1, 0}, {0, 1}, {0, -1}}, {{0, 0}}, 4},
  };
  for (const auto& c : cases) {
    Screen screen;
    screen.drawArc(100, 100, c.r, 1, c.start, c.end);
    for (const auto& [x, y] : c.in)
      EXPECT_EQ(screen.readPixel(100 + x, 100 - y), 1) << c.what << " (" << x << ", " << y << ")";
    for (const auto& [x, y] : c.out)
      EXPECT_EQ(screen.readPixel(100 + x, 100 - y), 0) << c.what << " (" << x << ", " << y << ")";
    EXPECT_EQ(pixelsOf(screen, 1).size(), c.pixels) << c.what;
  }
}

// The arc by its definition, a pixel and a quadrant at a time: every outline
// pixel gets a place in every quadrant it touches; those between the limits'
// places are drawn.
void referenceArc(DisplayMemory& memory, int cx, int cy, int radius, int colour, double start, double end) {
  using Place = std::array<std::int64_t, 3>;  // quadrant, row, column
  const std::int64_t a = std::abs(radius), b = (107 * a + 64) / 128;
  auto placeIn = [](int q, std::int64_t x, std::int64_t y) {
    const std::int64_t ax = std::abs(x), ay = std::abs(y);
    return q == 0 || q == 2 ? Place{q, ay, -ax} : Place{q, -ay, ax};
  };
  auto limit = [&](double angle) {
    const int q = static_cast<int>(std::clamp(std::floor(angle / (std::numbers::pi / 2.0)), 0.0, 3.0));
    return placeIn(q, static_cast<std::int64_t>(roundHalfEven(static_cast<double>(a) * std::cos(angle))),
                   static_cast<std::int64_t>(roundHalfEven(static_cast<double>(b) * std::sin(angle))));
  };
  const Place first = limit(std::fabs(start)), last = limit(std::fabs(end));
  const bool wraps = last < first;
  auto drawn = [&](std::int64_t x, std::int64_t y) {
    for (int q = 0; q < 4; ++q) {
      const bool right = q == 0 || q == 3, up = q == 0 || q == 1;
      if (!((x == 0 || (x > 0) == right) && (y == 0 || (y > 0) == up))) continue;
      const Place place = placeIn(q, x, y);
      if (wraps ? (place >= first || place <= last) : (place >= first && place <= last)) return true;
    }
    return false;
  };
  auto plotMirrored = [&](std::int64_t x, std::int64_t y) {
    for (const std::int64_t mx : {x, -x})
      for (const std::int64_t my : {y, -y}) {
        const auto px = static_cast<int>(cx + mx), py = static_cast<int>(cy - my);
        if (drawn(mx, my) && onScreen(px, py)) putPixel(memory, px, py, colour);
      }
  };
  if (a == 0) {
    if (onScreen(cx, cy)) putPixel(memory, cx, cy, colour);
    return;
  }
  auto distance = [&](std::int64_t x, std::int64_t y) {
    return std::abs(b * b * x * x + a * a * y * y - a * a * b * b);
  };
  std::int64_t x = a, y = 0;
  plotMirrored(x, y);
  while (x > 0) {
    const std::int64_t up = distance(x, y + 1), diagonal = distance(x - 1, y + 1), left = distance(x - 1, y);
    if (diagonal <= up && diagonal <= left) {
      --x;
      ++y;
    } else if (up < left) {
      ++y;
    } else {
      --x;
    }
    plotMirrored(x, y);
  }
}

TEST(Arcs, EveryArcDrawsThePixelsOfItsDefinition) {
  // Radii from the centre alone to beyond the screen's height, limits in
  // every quadrant, on the axes and wrapping through 3 o'clock, centres near
  // every edge, on a picture of every colour.
  test::SeededNumbers numbers(4242);
  auto next = [&numbers](int range) { return numbers.next(range); };
  Screen screen;
  test::paintEveryPixel(screen, numbers);
  DisplayMemory expected = screen.memory();
  const double quarter = std::numbers::pi / 2.0;
  for (int i = 0; i < 3000; ++i) {
    const int radius = i % 10 == 0 ? next(230) : next(60);
    const int cx = next(400) - 40, cy = next(280) - 40;
    auto angle = [&] { return next(4) == 0 ? quarter * next(5) : next(6284) / 1000.0; };
    const double start = angle(), end = angle();
    const int colour = next(4);
    screen.drawArc(cx, cy, radius, colour, start, end);
    referenceArc(expected, cx, cy, radius, colour, start, end);
    ASSERT_TRUE(screen.memory() == expected)
        << "arc at (" << cx << ", " << cy << ") radius " << radius << " from " << start << " to " << end;
    // The same arc again elsewhere and in another colour, as the game draws
    // its bubbles and circles: the kept outline must give the same pixels.
    const int cx2 = next(400) - 40, cy2 = next(280) - 40, colour2 = next(4);
    screen.drawArc(cx2, cy2, radius, colour2, start, end);
    referenceArc(expected, cx2, cy2, radius, colour2, start, end);
    ASSERT_TRUE(screen.memory() == expected)
        << "arc again at (" << cx2 << ", " << cy2 << ") radius " << radius << " from " << start << " to " << end;
  }
}

TEST(Arcs, ArcsOfOtherAnglesOrRadiiAreNotTakenForOnesAlreadyDrawn) {
  // A few outlines over and over, more than are kept at once, and ones that
  // differ from a kept one in one argument only.
  test::SeededNumbers numbers(77);
  Screen screen;
  test::paintEveryPixel(screen, numbers);
  DisplayMemory expected = screen.memory();
  struct Arc {
    int radius;
    double start, end;
  };
  const Arc arcs[] = {{5, 0.04, 6.283}, {5, 0.04, 6.2831}, {5, 0.05, 6.283},  {6, 0.04, 6.283}, {2, 0.1, 6.28},
                      {12, 0.7, 2.5},   {12, 0.7, 4.0},    {12, 1.5, 2.5},    {12, 2.5, 0.7},   {13, 0.7, 2.5},
                      {40, 2.2, 4.1},   {40, 5.3, 1.0},    {40, 2.2, 1.0},    {255, 0.0, 3.0},  {256, 0.0, 3.0},
                      {1, 0.0, 6.3},    {0, 0.0, 6.3},     {-5, 0.04, 6.283}, {5, -0.04, 6.283}};
  for (int i = 0; i < 400; ++i) {
    const Arc& arc = arcs[numbers.next(static_cast<int>(std::size(arcs)))];
    const int cx = numbers.next(360) - 20, cy = numbers.next(240) - 20, colour = numbers.next(4);
    screen.drawArc(cx, cy, arc.radius, colour, arc.start, arc.end);
    referenceArc(expected, cx, cy, arc.radius, colour, arc.start, arc.end);
    ASSERT_TRUE(screen.memory() == expected) << "draw " << i << ": radius " << arc.radius << " from " << arc.start
                                             << " to " << arc.end << " at (" << cx << ", " << cy << ")";
  }
}

TEST(Arcs, HugeRadiiAndAnglesEndAtOnceAndDrawOnlyWhatShows) {
  Screen screen;
  screen.drawArc(160, 100, 30000, 3, 0, 1e300);
  screen.drawArc(160, 100, 30000, 3, 0, 20000);
  screen.drawArc(160, 100, 30000, 3, -1e300, 1e300);
  screen.drawArc(160, 100, std::numeric_limits<int>::max(), 3, 0, 6.3);
  screen.drawArc(160, 100, std::numeric_limits<int>::min(), 3, 0, 6.3);
  screen.drawArc(std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), 30000, 3, 0, 6.3);
  screen.drawArc(160, 100, 10, 3, std::numeric_limits<double>::quiet_NaN(), 1.0);
  screen.drawArc(160, 100, 10, 3, 0, std::numeric_limits<double>::infinity());
  EXPECT_EQ(count(screen, 3), 0);

  // The rightmost pixel of a huge figure whose centre lies far to the left.
  Screen edge;
  edge.drawArc(160 - 30000, 100, 30000, 3, 0, 2 * std::numbers::pi);
  EXPECT_EQ(edge.readPixel(160, 100), 3);
  EXPECT_EQ(edge.readPixel(161, 100), 0);
  EXPECT_EQ(pixelsOf(edge, 3).size(), 200U);  // nearly upright there: one pixel a row
}

TEST(Arcs, TheCentreBecomesThePen) {
  Screen screen;
  screen.drawArc(70, 80, 12, 2, 0.7, 2.5);
  EXPECT_EQ(screen.penX(), 70);
  EXPECT_EQ(screen.penY(), 80);
  EXPECT_EQ(screen.penColour(), 2);
}

}  // namespace
}  // namespace vx
