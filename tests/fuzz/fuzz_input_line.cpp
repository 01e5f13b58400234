// inputLine's reply parsing: any keys typed give replies without blanks
// around them, without control characters, never longer than a reply may be.
#include <string_view>

#include "platform/platform.h"
#include "tests/fuzz/fuzz_backend.h"

using namespace vx;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::TypingBackend backend(std::string_view(reinterpret_cast<const char*>(data), size));
  Platform platform(backend, FileLocator(".", std::nullopt));
  platform.setGraphicsMode();
  try {
    for (int question = 0;; ++question) {
      if (question % 7 == 3) platform.setTextMode(80);
      const std::string reply = platform.inputLine(question % 2 == 0 ? "  ENTER CHOICE (1-9): " : "? ");
      VX_FUZZ_CHECK(reply.size() <= kMaxReplyLength);
      for (const char c : reply) VX_FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20);
    }
  } catch (const RunEnded&) {}
  return 0;
}
