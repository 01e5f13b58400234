/*
 * Follows the random source step by step against its 24-bit recurrence, and checks that seeding
 * leaves the state's low byte alone.
 */
#include <gtest/gtest.h>

#include "machine/random_source.h"

namespace vx {
namespace {

TEST(RandomSource, FollowsThePeriodSequenceInTheUnitInterval) {
  RandomSource random;
  random.seed(37);
  std::uint32_t state = random.state();
  for (int i = 0; i < 10000; ++i) {
    const float value = random.next();
    // The product may wrap at 32 bits without changing the result, since 2^24 divides 2^32.
    state = (state * 214013u + 2531011u) % (1u << 24);
    ASSERT_EQ(random.state(), state);
    ASSERT_GE(value, 0.0f);
    ASSERT_LT(value, 1.0f);
    // A 24-bit state fits a float exactly, so the comparison needs no tolerance.
    ASSERT_EQ(value, static_cast<float>(state) / 16777216.0f);
  }
}

TEST(RandomSource, SeedingReplacesTheTopBitsAndKeepsTheLowByte) {
  RandomSource random;
  random.next();
  const std::uint32_t lowByte = random.state() & 0xFF;
  random.seed(0x1234);
  EXPECT_EQ(random.state(), (0x1234u << 8) | lowByte);
  RandomSource again;
  again.next();
  again.seed(0x1234);
  EXPECT_EQ(random.next(), again.next());  // same seed, same history: same numbers
}

}  // namespace
}  // namespace vx
