// The text file reader and the number forms: any bytes split into lines
// without their ends, and any line read as a number, rounded and printed.
#include <cmath>
#include <cstring>
#include <string_view>

#include "machine/number_text.h"
#include "platform/files.h"
#include "tests/fuzz/fuzz_backend.h"

using namespace vx;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  TextReader reader = TextReader::fromBytes(bytes);
  std::size_t total = 0;
  while (const auto line = reader.readLine()) {
    total += line->size();
    VX_FUZZ_CHECK(line->find_first_of("\r\n\x1A") == std::string::npos);
    const double value = leadingNumber(*line);
    VX_FUZZ_CHECK(!std::isnan(value));
    const double rounded = roundHalfEven(value);
    VX_FUZZ_CHECK(std::isinf(value) || std::fabs(rounded - value) <= 0.5);
    bool overflowed = false;
    const std::int16_t held = toInt16(value, &overflowed);
    VX_FUZZ_CHECK(overflowed || held == rounded);
    const std::string text = numberText(value);
    VX_FUZZ_CHECK(!text.empty() && (text[0] == ' ' || text[0] == '-'));
    VX_FUZZ_CHECK(printedNumber(value) == text + " ");
    (void)pixelCoordinate(value);
  }
  VX_FUZZ_CHECK(total <= size);
  // The bytes as a number of their own: NaN, infinities, the denormals.
  if (size >= sizeof(double)) {
    double raw = 0;
    std::memcpy(&raw, data, sizeof raw);
    (void)numberText(raw);
    (void)roundHalfEven(raw);
    (void)toInt16(raw);
    (void)pixelCoordinate(raw);
  }
  return 0;
}
