// The lines drawn a span of bytes at a time, and found without walking the
// points off the screen, against their pixel-at-a-time definition: over random
// and edge lines, every mask code, on random display memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "machine/display_memory.h"
#include "video/direct_video.h"
#include "video/pixel_at_a_time_lines.h"
#include "video/video_tables.h"

namespace vx {
namespace {

struct Line {
  int x1, y1, x2, y2;
};

DisplayMemory randomMemory(std::mt19937& random) {
  DisplayMemory memory{};
  for (auto& byte : memory) byte = static_cast<std::uint8_t>(random());
  return memory;
}

// The first offset where two memories differ, as text, or "" where none.
std::string firstDifference(const DisplayMemory& fast, const DisplayMemory& plain) {
  for (std::size_t offset = 0; offset < fast.size(); ++offset)
    if (fast[offset] != plain[offset])
      return "byte " + std::to_string(offset) + ": " + std::to_string(fast[offset]) + " instead of " +
             std::to_string(plain[offset]);
  return "";
}

using LineFunction = void (*)(DisplayMemory&, int, int, int, int, int);
using KeptLineFunction = void (*)(DisplayMemory&, StrokeMemo&, int, int, int, int, int);

// Each line is drawn plainly, and through a memo of its own kind: the same
// line in the next colour then comes from the kept strokes. The small memo
// keeps no line of more than a few bytes, the empty one none (each line is
// walked); the others are drawn all the same.
struct Kind {
  const char* name;
  LineFunction fast;
  KeptLineFunction kept;
  LineFunction plain;
  std::size_t memoLines = 1, memoCapacity = 1;
};
const Kind kKinds[] = {
    {"viewLine", viewLine, nullptr, video_lines::viewLineByPixels},
    {"adiLine walked", nullptr, adiLine, video_lines::adiLineByPixels, 1, 0},
    {"viewLine kept", nullptr, viewLine, video_lines::viewLineByPixels, 4, 512},
    {"adiLine kept", nullptr, adiLine, video_lines::adiLineByPixels, 8, 128},
    {"viewLine kept in a small memo", nullptr, viewLine, video_lines::viewLineByPixels, 2, 6},
    {"adiLine kept in a small memo", nullptr, adiLine, video_lines::adiLineByPixels, 2, 6},
};

// Each line in each colour, both ways round, on fresh random memory.
void expectSameAsByPixels(const std::vector<Line>& lines, std::uint32_t seed) {
  std::mt19937 random(seed);
  const DisplayMemory start = randomMemory(random);
  for (const Kind& kind : kKinds) {
    StrokeMemo memo(kind.memoLines, kind.memoCapacity);
    for (const Line& line : lines)
      for (const bool reversed : {false, true})
        for (int colour = 0; colour < 4; ++colour) {
          const Line l = reversed ? Line{line.x2, line.y2, line.x1, line.y1} : line;
          DisplayMemory fast = start;
          DisplayMemory plain = start;
          if (kind.kept != nullptr) {
            kind.kept(fast, memo, l.x1, l.y1, l.x2, l.y2, colour);
          } else {
            kind.fast(fast, l.x1, l.y1, l.x2, l.y2, colour);
          }
          kind.plain(plain, l.x1, l.y1, l.x2, l.y2, colour);
          if (fast == plain) continue;
          ADD_FAILURE() << firstDifference(fast, plain) << " for " << kind.name << " (" << l.x1 << ", " << l.y1
                        << ") to (" << l.x2 << ", " << l.y2 << ") colour " << colour;
          return;
        }
  }
}

std::vector<Line> randomLines(std::mt19937& random, int count, int low, int high) {
  std::uniform_int_distribution<int> coordinate(low, high);
  std::vector<Line> lines;
  for (int i = 0; i < count; ++i)
    lines.push_back({coordinate(random), coordinate(random), coordinate(random), coordinate(random)});
  return lines;
}

TEST(FastLines, RandomLinesOnAndAroundTheScreen) {
  std::mt19937 random(1);
  expectSameAsByPixels(randomLines(random, 4000, -40, 360), 2);
}

// Around the indicator's window, where the rim and mark codes are.
TEST(FastLines, RandomShortLinesOverTheIndicator) {
  std::mt19937 random(3);
  std::vector<Line> lines;
  std::uniform_int_distribution<int> x(95, 155), y(120, 172), length(-12, 12);
  for (int i = 0; i < 5000; ++i) {
    const int x1 = x(random), y1 = y(random);
    lines.push_back({x1, y1, x1 + length(random), y1 + length(random)});
  }
  expectSameAsByPixels(lines, 4);
}

// Ends far off the screen, as the horizon has them near level and steep, and
// ends beyond the 16-bit range, which are held to it.
TEST(FastLines, FarEndsAndEndsBeyondSixteenBits) {
  std::mt19937 random(5);
  auto lines = randomLines(random, 60, -33000, 33000);
  const std::vector<Line> edges = {
      {-21681, 100, 319, 95},  {-32768, 97, 32767, 96},    {-32768, -32768, 32767, 32767}, {160, -32768, 161, 32767},
      {-40000, 90, 40000, 91}, {100000, 100, -100000, 99}, {-5000, 0, 5000, 199},          {159, -30000, 162, 30000},
      {0, 100, 319, 100},      {-20000, 176, 20000, 176},  {-20000, 15, 20000, 15},        {-300, 400, 600, -200},
  };
  lines.insert(lines.end(), edges.begin(), edges.end());
  expectSameAsByPixels(lines, 6);
}

// Lines that end on, just inside and just outside each edge of both windows,
// level, steep and at 45 degrees, and single points.
TEST(FastLines, LinesAtTheEdgesOfBothWindows) {
  std::vector<Line> lines;
  for (const int x : {-1, 0, 1, 101, 102, 103, 147, 148, 149, 318, 319, 320})
    for (const int y : {14, 15, 16, 127, 128, 129, 165, 166, 167, 175, 176, 177}) {
      lines.push_back({x, y, x, y});
      lines.push_back({x, y, x + 30, y});
      lines.push_back({x, y, x - 30, y});
      lines.push_back({x, y, x, y + 30});
      lines.push_back({x, y, x, y - 30});
      lines.push_back({x, y, x + 17, y + 17});
      lines.push_back({x, y, x - 17, y + 17});
      lines.push_back({x, y, x + 40, y - 3});
      lines.push_back({x, y, x - 3, y + 40});
      lines.push_back({x, y, x + 2, y + 1});
    }
  expectSameAsByPixels(lines, 7);
}

// A level line along and a steep line down through every byte of each mask
// code, so that each code is met by every one of its pixels.
TEST(FastLines, EveryMaskCodeByteByByte) {
  std::set<int> seen;
  std::vector<Line> lines;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int column = 0; column < kBytesPerRow; ++column) {
      const int code = cockpitMask[displayOffset(4 * column, y)];
      if (!seen.insert(code).second && (y * kBytesPerRow + column) % 97 != 0) continue;
      lines.push_back({4 * column - 2, y, 4 * column + 5, y});
      for (int pixel = 0; pixel < 4; ++pixel) lines.push_back({4 * column + pixel, y - 2, 4 * column + pixel, y + 2});
    }
  EXPECT_GE(seen.size(), 5u) << "the mask holds view, frame, face, symbol and rim codes";
  expectSameAsByPixels(lines, 8);
}

int held(double value) { return static_cast<int>(std::clamp(value, -32768.0, 32767.0)); }
// A screen coordinate as the indicator scales it to a quarter.
int scaledToIndicator(int value, int offset) { return static_cast<int>(0.25 * value + offset); }

// The horizon's lines as the game draws them: through (160, row) at every bank.
TEST(FastLines, HorizonsAtEveryBank) {
  std::vector<Line> lines;
  for (int row = -200; row <= 400; row += 50)
    for (double angle = 0.0; angle < 6.283; angle += 0.1) {
      const double slope = std::tan(angle);
      const int dx = std::abs(slope) < 1e-3 ? 2000 : static_cast<int>(std::min(2000.0, 400.0 / std::abs(slope)));
      lines.push_back({160 - dx, held(row - slope * dx), 160 + dx, held(row + slope * dx)});
      lines.push_back({scaledToIndicator(160 - dx, 85), scaledToIndicator(held(row - slope * dx), 122),
                       scaledToIndicator(160 + dx, 85), scaledToIndicator(held(row + slope * dx), 122)});
    }
  expectSameAsByPixels(lines, 9);
}

// Every slope of short and of long lines, in all eight directions, from each
// of the four pixels of a byte, starting inside each window, on its edges and
// outside them: rows of one pixel up to rows of many bytes, and points.
TEST(FastLines, EverySlopeFromEveryPixelOfAByte) {
  std::vector<Line> lines;
  const int starts[][2] = {{160, 95},  {0, 16},    {319, 175}, {-3, 100}, {322, 60},  {40, 13},   {200, 178},
                           {125, 147}, {102, 128}, {148, 166}, {99, 140}, {151, 130}, {120, 125}, {130, 169}};
  for (const auto& start : starts)
    for (int pixel = 0; pixel < 4; ++pixel) {
      const int x = (start[0] & ~3) + pixel, y = start[1];
      for (const int length : {1, 5, 30, 200})
        for (int dx = -length; dx <= length; dx += std::max(1, length / 6))
          for (const int dy : {-length, length}) {
            lines.push_back({x, y, x + dx, y + dy});  // steep and 45 degrees
            lines.push_back({x, y, x + dy, y + dx});  // level and shallow
          }
    }
  expectSameAsByPixels(lines, 10);
}

// The horizon and the indicator's band through a whole roll as the game draws
// them tick after tick on one picture: the line moved is erased and the new one
// drawn, the band's four lines drawn in their two colours, each through the
// game's memos, and the picture held to the same ticks drawn point by point.
TEST(FastLines, ARollDrawnAndErasedThroughTheMemos) {
  std::mt19937 random(11);
  DisplayMemory fast = randomMemory(random);
  DisplayMemory plain = fast;
  StrokeMemo view(4, 512), face(8, 128);
  Line previous{0, 95, 319, 95};
  for (int tick = 0; tick < 700; ++tick) {
    const double angle = 0.009 * tick;
    const double slope = std::tan(angle);
    const int dx = std::abs(slope) < 1e-3 ? 2000 : static_cast<int>(std::min(2000.0, 300.0 / std::abs(slope)));
    const int row = 95 + (tick / 50) % 7 - 3;  // now and then the same line again
    const Line line{160 - dx, held(row - slope * dx), 160 + dx, held(row + slope * dx)};
    const bool moved =
        line.x1 != previous.x1 || line.y1 != previous.y1 || line.x2 != previous.x2 || line.y2 != previous.y2;
    if (moved) {
      viewLine(fast, view, previous.x1, previous.y1, previous.x2, previous.y2, 0);
      video_lines::viewLineByPixels(plain, previous.x1, previous.y1, previous.x2, previous.y2, 0);
    }
    viewLine(fast, view, line.x1, line.y1, line.x2, line.y2, 1);
    video_lines::viewLineByPixels(plain, line.x1, line.y1, line.x2, line.y2, 1);
    const Line band{scaledToIndicator(line.x1, 85), scaledToIndicator(line.y1, 122), scaledToIndicator(line.x2, 85),
                    scaledToIndicator(line.y2, 122)};
    const int ox = (tick / 90) % 2, oy = 1 - ox;
    for (int k = -1; k <= 2; ++k) {
      const int colour = k < 1 ? 1 + tick % 2 : 2 - tick % 2;
      adiLine(fast, face, band.x1 + k * ox, band.y1 + k * oy, band.x2 + k * ox, band.y2 + k * oy, colour);
      video_lines::adiLineByPixels(plain, band.x1 + k * ox, band.y1 + k * oy, band.x2 + k * ox, band.y2 + k * oy,
                                   colour);
    }
    ASSERT_EQ(firstDifference(fast, plain), "") << "tick " << tick;
    previous = line;
  }
}

// The indicator's band drawn at once against its four lines drawn one after
// the other point by point: both stackings, every slope, over and around the
// window, so that some lines show and some do not, on random memory.
TEST(FastLines, TheBandAsItsFourLinesOneAfterTheOther) {
  std::mt19937 random(12);
  const DisplayMemory start = randomMemory(random);
  StrokeMemo memo(8, 128);
  std::vector<Line> bases;
  for (const int x : {90, 100, 101, 102, 103, 125, 146, 147, 148, 149, 150, 160})
    for (const int y : {120, 126, 127, 128, 129, 147, 165, 166, 167, 168, 175})
      for (const int dx : {-60, -25, -9, -3, -1, 0, 1, 2, 5, 13, 40, 80})
        for (const int dy : {-45, -8, -2, 0, 1, 3, 20, 50}) bases.push_back({x, y, x + dx, y + dy});
  auto far = randomLines(random, 400, -33000, 33000);
  bases.insert(bases.end(), far.begin(), far.end());
  for (const Line& base : bases)
    for (const auto& [ox, oy] : {std::pair{0, 1}, std::pair{1, 0}})
      for (const auto& [a, b] : {std::pair{1, 2}, std::pair{2, 1}, std::pair{3, 0}}) {
        DisplayMemory fast = start;
        DisplayMemory plain = start;
        adiBand(fast, memo, base.x1, base.y1, base.x2, base.y2, ox, oy, a, b);
        for (int k = -1; k <= 2; ++k)
          video_lines::adiLineByPixels(plain, base.x1 + k * ox, base.y1 + k * oy, base.x2 + k * ox, base.y2 + k * oy,
                                       k < 1 ? a : b);
        ASSERT_EQ(firstDifference(fast, plain), "") << "band (" << base.x1 << ", " << base.y1 << ") to (" << base.x2
                                                    << ", " << base.y2 << ") moved by (" << ox << ", " << oy << ")";
      }
}

}  // namespace
}  // namespace vx
