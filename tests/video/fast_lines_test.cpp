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
#include "tests/video/pixel_at_a_time_lines.h"
#include "video/direct_video.h"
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
struct Kind {
  const char* name;
  LineFunction fast;
  LineFunction plain;
};
const Kind kKinds[] = {{"viewLine", viewLine, test::viewLineByPixels}, {"adiLine", adiLine, test::adiLineByPixels}};

// Each line in each colour, both ways round, on fresh random memory.
void expectSameAsByPixels(const std::vector<Line>& lines, std::uint32_t seed) {
  std::mt19937 random(seed);
  const DisplayMemory start = randomMemory(random);
  for (const Kind& kind : kKinds)
    for (const Line& line : lines)
      for (int colour = 0; colour < 4; ++colour)
        for (const bool reversed : {false, true}) {
          const Line l = reversed ? Line{line.x2, line.y2, line.x1, line.y1} : line;
          DisplayMemory fast = start;
          DisplayMemory plain = start;
          kind.fast(fast, l.x1, l.y1, l.x2, l.y2, colour);
          kind.plain(plain, l.x1, l.y1, l.x2, l.y2, colour);
          if (fast == plain) continue;
          ADD_FAILURE() << firstDifference(fast, plain) << " for " << kind.name << " (" << l.x1 << ", " << l.y1
                        << ") to (" << l.x2 << ", " << l.y2 << ") colour " << colour;
          return;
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

}  // namespace
}  // namespace vx
