// The stroke memo: a kept line is written in any colour on exactly its
// strokes' pixels, the oldest line gives way to a new one, and a forgotten or
// never-kept line is not written at all.
#include <gtest/gtest.h>

#include <cstdint>

#include "machine/display_memory.h"
#include "machine/stroke_memo.h"

namespace vx {
namespace {

// Records the strokes given as the line from (n, 0) to (n, 1).
void keepLine(StrokeMemo& memo, int n, std::initializer_list<Stroke> strokes) {
  Stroke* next = memo.startRecording();
  for (const Stroke& stroke : strokes) *next++ = stroke;
  memo.keep(n, 0, n, 1, next);
}

TEST(StrokeMemo, WritesAKeptLineOnItsPixelsOnly) {
  StrokeMemo memo(2, 4);
  keepLine(memo, 7, {{100, 0xC003}, {16190, 0x00F0}});
  DisplayMemory memory{};
  memory.fill(0x5A);
  EXPECT_TRUE(memo.write(memory, 7, 0, 7, 1, 0xFFFF));
  // Low bits: the first byte; high bits: the byte after it.
  EXPECT_EQ(memory[100], 0x5B);
  EXPECT_EQ(memory[101], 0xDA);
  EXPECT_EQ(memory[16190], 0xFA);
  EXPECT_EQ(memory[16191], 0x5A);
  EXPECT_TRUE(memo.write(memory, 7, 0, 7, 1, 0x0000));
  EXPECT_EQ(memory[100], 0x58);
  EXPECT_EQ(memory[101], 0x1A);
  EXPECT_EQ(memory[16190], 0x0A);
  // Ends in another order are another line.
  EXPECT_FALSE(memo.write(memory, 7, 1, 7, 0, 0xFFFF));
}

TEST(StrokeMemo, TheOldestLineGivesWayAndForgettingForgetsAll) {
  StrokeMemo memo(2, 4);
  DisplayMemory memory{};
  keepLine(memo, 1, {{0, 0x00FF}});
  keepLine(memo, 2, {{2, 0x00FF}});
  keepLine(memo, 3, {{4, 0x00FF}});
  EXPECT_FALSE(memo.write(memory, 1, 0, 1, 1, 0xFFFF));
  EXPECT_TRUE(memo.write(memory, 2, 0, 2, 1, 0xFFFF));
  EXPECT_TRUE(memo.write(memory, 3, 0, 3, 1, 0xFFFF));
  // A recording started and never kept leaves its slot unknown.
  memo.startRecording();
  EXPECT_FALSE(memo.write(memory, 2, 0, 2, 1, 0xFFFF));
  EXPECT_TRUE(memo.write(memory, 3, 0, 3, 1, 0xFFFF));
  memo.forget();
  EXPECT_FALSE(memo.write(memory, 3, 0, 3, 1, 0xFFFF));
  EXPECT_EQ(memory[0], 0);
  EXPECT_EQ(memory[2], 0xFF);
  EXPECT_EQ(memory[4], 0xFF);
}

}  // namespace
}  // namespace vx
