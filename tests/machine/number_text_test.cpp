/*
 * Pins how numbers become text, how text is read back as a number, and how values are rounded and
 * held within a range. The cases are mainly tables of input and expected result, and the rounding
 * is also compared with a second definition worked out in the test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "machine/number_text.h"

namespace vx {
namespace {

TEST(NumberText, WritesNumbersAsThePeriodLanguageDid) {
  struct Case {
    double value;
    const char* text;
  };
  // A number that is not negative gets a blank where the minus would stand, and a zero before the
  // point is dropped. 1234567 stays plain, while 1e7 with its eight digits goes to exponent form.
  const Case cases[] = {{12, " 12"},
                        {0, " 0"},
                        {-1, "-1"},
                        {0.5, " .5"},
                        {-0.25, "-.25"},
                        {1.5, " 1.5"},
                        {1000, " 1000"},
                        {32767, " 32767"},
                        {0.009f, " .009"},
                        {1234567, " 1234567"},
                        {1e7, " 1E+07"},
                        {0.001f, " .001"},
                        {2.0f / 3.0f, " .6666667"}};
  for (const auto& c : cases) EXPECT_EQ(numberText(c.value), c.text) << c.value;
  EXPECT_EQ(printedNumber(1), " 1 ");
  EXPECT_EQ(printedNumber(0), " 0 ");
}

TEST(NumberText, ReadsTheNumberAtTheStartOfAText) {
  struct Case {
    const char* text;
    double value;
  };
  // Reading stops at the first character that cannot continue the number, so "9 9" gives 9, and a
  // text that starts with no number gives 0. An exponent letter without digits is ignored, and d
  // works like e.
  const Case cases[] = {{" 1 ", 1},
                        {"  12abc", 12},
                        {"2.5", 2.5},
                        {"", 0},
                        {"abc", 0},
                        {"-3", -3},
                        {".5", 0.5},
                        {"1e3", 1000},
                        {"1E", 1},
                        {"+7", 7},
                        {"  -", 0},
                        {"9 9", 9},
                        {"1d2", 100},
                        {"0012", 12},
                        {"5.", 5},
                        {"\x01\xff", 0},
                        {"07:", 7},
                        {"12e1", 120},
                        {"1234567890123456789", 1234567890123456789.0},
                        {"999999999999999.5", 999999999999999.5}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(leadingNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumberText, ReadsAbsurdNumbersWithoutFault) {
  // A thousand nines come near 1e1000, past the largest double of about 1.8e308, so only a lower
  // bound is asked for.
  const std::string thousandNines(1000, '9');
  EXPECT_GE(leadingNumber(thousandNines), 1e300);
  EXPECT_TRUE(std::isfinite(leadingNumber("1e99999")));
  EXPECT_EQ(leadingNumber("-1e99999"), -1e300);
}

TEST(NumberText, RoundsHalvesToTheEvenNeighbour) {
  const double in[] = {2.5, 3.5, -2.5, -3.5, 0.5, 1.5, 2.4999, 2.5001, -0.5, 145.75, 164.75};
  const double out[] = {2, 4, -2, -4, 0, 2, 2, 3, -0.0, 146, 165};
  // EXPECT_EQ takes -0.0 and 0.0 as equal, so the sign of a zero needs the signbit checks further
  // down.
  for (std::size_t i = 0; i < std::size(in); ++i) EXPECT_EQ(roundHalfEven(in[i]), out[i]) << in[i];
  // A value rounded to zero is +0 but for -0 itself; what is not finite stays.
  for (const double toZero : {-0.5, -0.3, -1e-300, 0.3, 0.5})
    EXPECT_FALSE(std::signbit(roundHalfEven(toZero))) << toZero;
  EXPECT_TRUE(std::signbit(roundHalfEven(-0.0)));
  EXPECT_TRUE(std::isnan(roundHalfEven(std::nan(""))));
  EXPECT_EQ(roundHalfEven(-HUGE_VAL), -HUGE_VAL);
  EXPECT_EQ(roundHalfEven(4503599627370497.0), 4503599627370497.0);  // beyond 2^52 every double is whole
  // Against the floor-and-fraction definition over a fine sweep.
  for (double v = -70000.0; v <= 70000.0; v += 0.125) {
    // Steps of 0.125 are exact in binary, so the sweep lands on the halves without drift. For -2.5
    // the floor is -3 and the fraction 0.5; -3 is odd, so -2 is expected.
    const double floor = std::floor(v), fraction = v - floor;
    const double expected = fraction > 0.5                 ? floor + 1.0
                            : fraction < 0.5               ? floor
                            : std::fmod(floor, 2.0) == 0.0 ? floor
                                                           : floor + 1.0;
    ASSERT_EQ(roundHalfEven(v), expected) << v;
  }
}

TEST(NumberText, HoldsValuesInSixteenBits) {
  bool overflowed = false;
  // 32767.4 lies above the limit but rounds to 32767, which fits, so it is no overflow.
  EXPECT_EQ(toInt16(32767.4, &overflowed), 32767);
  EXPECT_FALSE(overflowed);
  EXPECT_EQ(toInt16(70000, &overflowed), 32767);
  EXPECT_TRUE(overflowed);
  EXPECT_EQ(toInt16(-40000, &overflowed), -32768);
  EXPECT_TRUE(overflowed);
  EXPECT_EQ(toInt16(2.5), 2);
  EXPECT_EQ(pixelCoordinate(1e12), 30000);
  EXPECT_EQ(pixelCoordinate(-1e12), -30000);
  // 59.0308 + 125.46 is 184.4908, which rounds to 184.
  EXPECT_EQ(pixelCoordinate(59.0308 + 0.4182 * 300), 184);  // r(300) of the throttle
}

}  // namespace
}  // namespace vx
