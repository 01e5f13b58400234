/*
 * Checks that the keyboard buffer gives keys back in the order typed, and that a key typed into a
 * full buffer is refused while the earlier ones stay.
 */
#include <gtest/gtest.h>

#include "machine/key_buffer.h"

namespace vx {
namespace {

TEST(KeyBuffer, HoldsFifteenKeysInOrderAndDropsTheSixteenth) {
  KeyBuffer keys;
  const std::string typed = "ABCDEFGHIJKLMNOP";  // sixteen
  int accepted = 0;
  for (const char c : typed) accepted += keys.type(c) ? 1 : 0;
  EXPECT_EQ(accepted, 15);
  std::string read;
  while (const auto key = keys.take()) read.push_back(key->character);
  EXPECT_EQ(read, "ABCDEFGHIJKLMNO");
  EXPECT_TRUE(keys.empty());
}

TEST(KeyBuffer, WrapsAroundAndKeepsTags) {
  KeyBuffer keys;
  // Each round adds two keys and takes both, so 80 keys pass through a buffer that holds fifteen.
  for (int round = 0; round < 40; ++round) {
    ASSERT_TRUE(keys.type(static_cast<char>('a' + round % 26), static_cast<std::uint32_t>(round)));
    ASSERT_TRUE(keys.type('x'));
    const auto first = keys.take();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->character, 'a' + round % 26);
    EXPECT_EQ(first->tag, static_cast<std::uint32_t>(round));
    EXPECT_EQ(keys.take()->character, 'x');
  }
  EXPECT_FALSE(keys.take());
}

}  // namespace
}  // namespace vx
