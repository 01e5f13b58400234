// The --draw parser: any text draws on a screen (never outside it) or names
// one faulty line, shown printable and short; every operation stays short.
#include <string_view>

#include "backends/common/draw_script.h"
#include "machine/screen.h"
#include "tests/fuzz/fuzz_backend.h"

using namespace vx;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Screen screen;
  const auto error = runDrawScript(std::string_view(reinterpret_cast<const char*>(data), size), screen);
  if (error) {
    VX_FUZZ_CHECK(error->lineNumber >= 1);
    VX_FUZZ_CHECK(error->source.size() <= 100 && error->message.size() <= 200);
    for (const char c : error->source + error->message) VX_FUZZ_CHECK(c >= 0x20 && c < 0x7F);
  }
  // The bytes of display memory that hold no pixels stay untouched.
  const DisplayMemory& memory = screen.memory();
  for (std::size_t i = 8000; i < 8192; ++i) VX_FUZZ_CHECK(memory[i] == 0);
  for (std::size_t i = 16192; i < kDisplayBytes; ++i) VX_FUZZ_CHECK(memory[i] == 0);
  return 0;
}
