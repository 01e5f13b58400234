/*
 * Turns numbers into text and text into numbers. Writing narrows the value to single precision and
 * reshapes what snprintf gives; printedNumber only adds a blank to that. Reading takes short whole
 * numbers directly and hands the rest to strtod, as a copy holding just the characters accepted as
 * a number.
 */
#include "machine/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace vx {

std::string numberText(double value) {
  // Narrowed before the zero test, so a value too small for a float, such as 1e-50, is written as
  // " 0" too.
  const auto single = static_cast<float>(value);
  if (single == 0.0f) return " 0";
  std::string sign = single < 0.0f ? "-" : " ";
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.7g", static_cast<double>(std::fabs(single)));
  std::string text = digits;
  const auto exponentAt = text.find('e');
  if (exponentAt != std::string::npos) {
    // 1e+07 is written 1E+07.
    std::string mantissa = text.substr(0, exponentAt);
    const std::string exponent = text.substr(exponentAt + 1);
    const char expSign = exponent[0];
    int expValue = std::abs(std::atoi(exponent.c_str() + 1));
    char expDigits[16];
    std::snprintf(expDigits, sizeof expDigits, "%02d", expValue);
    text = mantissa + "E" + expSign + expDigits;
  } else if (text.size() > 1 && text[0] == '0' && text[1] == '.') {
    // The sign is joined on afterwards, so -0.5 passes through here as 0.5 and ends as "-.5".
    text.erase(0, 1);  // no zero before the point
  }
  return sign + text;
}

std::string printedNumber(double value) { return numberText(value) + " "; }

double leadingNumber(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  // A short run of digits alone (the clock's seconds, a record's line) is
  // its value exactly: no text to build for strtod.
  {
    std::size_t end = at;
    std::int64_t whole = 0;
    while (end < text.size() && end - at < 15 && text[end] >= '0' && text[end] <= '9')
      whole = whole * 10 + (text[end++] - '0');
    // A point, an exponent letter or a sixteenth digit means the run is not the whole number; the
    // full scan then starts again from `at`, which has not moved.
    const bool more =
        end < text.size() && ((text[end] >= '0' && text[end] <= '9') || text[end] == '.' || text[end] == 'E' ||
                              text[end] == 'e' || text[end] == 'D' || text[end] == 'd');
    if (end > at && !more) return static_cast<double>(whole);
  }
  // Collect the longest prefix that has the shape of a decimal number.
  std::string number;
  auto take = [&](char c) {
    number.push_back(c);
    ++at;
  };
  auto isDigit = [&](std::size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) take(text[at]);
  bool anyDigit = false;
  while (isDigit(at)) {
    take(text[at]);
    anyDigit = true;
  }
  if (at < text.size() && text[at] == '.') {
    take('.');
    while (isDigit(at)) {
      take(text[at]);
      anyDigit = true;
    }
  }
  if (!anyDigit) return 0.0;
  if (at < text.size() && (text[at] == 'E' || text[at] == 'e' || text[at] == 'D' || text[at] == 'd')) {
    // The letter is taken only when a digit follows it, so "5E+" reads as 5. D goes into the copy
    // as e, the form strtod knows.
    std::size_t look = at + 1;
    if (look < text.size() && (text[look] == '+' || text[look] == '-')) ++look;
    if (isDigit(look)) {
      number.push_back('e');
      at = at + 1;
      if (text[at] == '+' || text[at] == '-') take(text[at]);
      while (isDigit(at)) take(text[at]);
    }
  }
  const double value = std::strtod(number.c_str(), nullptr);
  // An exponent too large, as in "1E999", makes strtod give infinity; the caller gets 1e300 with
  // the same sign instead.
  return std::isfinite(value) ? value : std::copysign(1e300, value);
}

}  // namespace vx
