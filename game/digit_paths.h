#pragma once
// The drawing paths of the ten panel digits, set up at the start of a flight.

#include <array>
#include <string>

namespace vx {

using DigitPaths = std::array<std::string, 10>;

}  // namespace vx
