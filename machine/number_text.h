#pragma once
// Numbers as the period language wrote and read them.
//  - numberText: a leading blank for zero and positive values, "-" for negative
//    ones, no leading zero before the point (".5"), up to 7 significant digits:
//    " 12", "-1", " .5".
//  - printedNumber: the same followed by one blank, as PRINT wrote numbers: " 1 ".
//  - leadingNumber: the decimal number at the start of a text, blanks before it
//    skipped; a text without one reads as 0.
//  - roundHalfEven: to the nearest integer, a half to the even neighbour.

#include <cstdint>
#include <string>
#include <string_view>

namespace vx {

std::string numberText(double value);
std::string printedNumber(double value);
double leadingNumber(std::string_view text);
double roundHalfEven(double value);

// Rounded to the nearest integer (a half to even) and held in 16 bits; values
// beyond the range are clamped to -32768 or 32767 (`overflowed` tells).
std::int16_t toInt16(double value, bool* overflowed = nullptr);

// A pixel coordinate from a fractional value, rounded as above; far values are
// clamped to a range well outside the screen so that they stay harmless.
int pixelCoordinate(double value);

}  // namespace vx
