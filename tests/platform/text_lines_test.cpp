// The shared integer reader of the texts the program and its tools read.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/text_lines.h"

namespace vx {
namespace {

TEST(WholeIntegerTest, TheWholeWordMustBeOneIntegerInItsBase) {
  struct Case {
    std::string_view word;
    int base;
    std::optional<std::int64_t> value;
  };
  const Case cases[] = {
      {"0", 10, 0},
      {"42", 10, 42},
      {"-7", 10, -7},
      {"007", 10, 7},
      {"9223372036854775807", 10, INT64_MAX},
      {"9223372036854775808", 10, std::nullopt},  // beyond 64 bits
      {"", 10, std::nullopt},
      {"+5", 10, std::nullopt},
      {" 5", 10, std::nullopt},
      {"5 ", 10, std::nullopt},
      {"4px", 10, std::nullopt},
      {"1.5", 10, std::nullopt},
      {"-", 10, std::nullopt},
      {"FF00", 16, 0xFF00},
      {"ff", 16, 0xFF},
      {"0x10", 16, std::nullopt},
      {"FF", 10, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(wholeInteger(c.word, c.base), c.value) << '"' << c.word << "\" base " << c.base;
}

TEST(IntegerAtTest, ReadsFromThePlaceAndMovesPastTheNumberOnly) {
  const std::string_view text = "(12,-3) x";
  std::size_t at = 1;
  EXPECT_EQ(integerAt(text, at), 12);
  EXPECT_EQ(at, 3u);
  at = 4;
  EXPECT_EQ(integerAt(text, at), -3);
  EXPECT_EQ(at, 6u);
  // No number: the place stays.
  for (const std::size_t start : {std::size_t{0}, std::size_t{6}, std::size_t{7}, text.size(), text.size() + 1}) {
    at = start;
    EXPECT_EQ(integerAt(text, at), std::nullopt) << start;
    EXPECT_EQ(at, start);
  }
}

TEST(WholeDecimalTest, TheWholeWordMustBeOneFiniteDecimalNumber) {
  struct Case {
    std::string_view word;
    std::optional<double> value;
  };
  const Case cases[] = {
      {"0", 0.0},
      {"12.5", 12.5},
      {"-.5", -0.5},
      {"5.", 5.0},
      {"1e3", 1000.0},
      {"-2.5E-1", -0.25},
      {"", std::nullopt},
      {"+1", std::nullopt},
      {" 1", std::nullopt},
      {"1 ", std::nullopt},
      {"4px", std::nullopt},
      {"inf", std::nullopt},
      {"-inf", std::nullopt},
      {"nan", std::nullopt},
      {"1e999", std::nullopt},
      {"0x10", std::nullopt},
      {".", std::nullopt},
      {"-", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(wholeDecimal(c.word), c.value) << '"' << c.word << '"';
}

}  // namespace
}  // namespace vx
