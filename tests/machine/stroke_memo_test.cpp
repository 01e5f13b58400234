// The stroke memo: a kept line is written in any colour on exactly its
// strokes' pixels, the oldest line gives way to a new one, two lines may be
// recorded at once, and a forgotten or never-kept line is not written at all.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

#include "machine/display_memory.h"
#include "machine/stroke_memo.h"

namespace vx {
namespace {

StrokeMemo::Key lineKey(int n, int tag = 0) { return {n, 0, n, 1, tag}; }

Stroke* put(Stroke* next, std::initializer_list<Stroke> strokes) {
  for (const Stroke& stroke : strokes) *next++ = stroke;
  return next;
}

void keepLine(StrokeMemo& memo, int n, std::initializer_list<Stroke> strokes) {
  memo.keep(lineKey(n), put(memo.startRecording(), strokes));
}

TEST(StrokeMemo, WritesAKeptLineOnItsPixelsOnly) {
  StrokeMemo memo(2, 4);
  keepLine(memo, 7, {{100, 0xC003}, {16190, 0x00F0}});
  DisplayMemory memory{};
  memory.fill(0x5A);
  EXPECT_TRUE(memo.write(memory, lineKey(7), 0xFFFF));
  // Low bits: the first byte; high bits: the byte after it.
  EXPECT_EQ(memory[100], 0x5B);
  EXPECT_EQ(memory[101], 0xDA);
  EXPECT_EQ(memory[16190], 0xFA);
  EXPECT_EQ(memory[16191], 0x5A);
  EXPECT_TRUE(memo.write(memory, lineKey(7), 0x0000));
  EXPECT_EQ(memory[100], 0x58);
  EXPECT_EQ(memory[101], 0x1A);
  EXPECT_EQ(memory[16190], 0x0A);
  // Ends in another order, or another tag, are another line.
  EXPECT_FALSE(memo.write(memory, {7, 1, 7, 0}, 0xFFFF));
  EXPECT_FALSE(memo.write(memory, lineKey(7, 1), 0xFFFF));
  EXPECT_EQ(memory[100], 0x58);
}

TEST(StrokeMemo, TheOldestLineGivesWayAndForgettingForgetsAll) {
  StrokeMemo memo(2, 4);
  DisplayMemory memory{};
  keepLine(memo, 1, {{0, 0x00FF}});
  keepLine(memo, 2, {{2, 0x00FF}});
  keepLine(memo, 3, {{4, 0x00FF}});
  EXPECT_FALSE(memo.write(memory, lineKey(1), 0xFFFF));
  EXPECT_TRUE(memo.write(memory, lineKey(2), 0xFFFF));
  EXPECT_TRUE(memo.write(memory, lineKey(3), 0xFFFF));
  // A recording started and never kept leaves its slot unknown.
  memo.startRecording();
  EXPECT_FALSE(memo.write(memory, lineKey(2), 0x0000));
  EXPECT_TRUE(memo.write(memory, lineKey(3), 0xFFFF));
  memo.forget();
  EXPECT_FALSE(memo.write(memory, lineKey(3), 0xFFFF));
  EXPECT_EQ(memory[0], 0);
  EXPECT_EQ(memory[2], 0xFF);
  EXPECT_EQ(memory[4], 0xFF);
}

TEST(StrokeMemo, TwoLinesRecordedAtOnceKeepTheirOwnStrokes) {
  StrokeMemo memo(3, 4);
  keepLine(memo, 1, {{0, 0x00FF}});
  Stroke* first = memo.startRecording(0);
  Stroke* second = memo.startRecording(1);
  ASSERT_NE(first, second);
  first = put(first, {{10, 0x00C0}});
  second = put(second, {{20, 0x0003}, {22, 0x0300}});
  memo.keep(lineKey(5, 1), first);
  memo.keep(lineKey(5, 2), second);
  DisplayMemory memory{};
  EXPECT_TRUE(memo.write(memory, lineKey(5, 1), 0xFFFF));
  EXPECT_TRUE(memo.write(memory, lineKey(5, 2), 0x5555));
  EXPECT_TRUE(memo.write(memory, lineKey(1), 0x0000));
  EXPECT_EQ(memory[10], 0xC0);
  EXPECT_EQ(memory[20], 0x01);
  EXPECT_EQ(memory[23], 0x01);
  EXPECT_EQ(memory[21] | memory[22], 0);
}

}  // namespace
}  // namespace vx
