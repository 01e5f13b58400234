// Outside text made fit for a message: whatever the bytes, nothing that a
// terminal takes for a control comes out, the result stays within its
// limit, and a message already fit is left as it is.
#include <string>
#include <string_view>

#include "platform/text_lines.h"
#include "tests/fuzz/fuzz_backend.h"

using namespace vx;

namespace {

// Valid UTF-8 without C0 or C1 controls or DEL.
bool terminalSafe(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      if (lead < 0x20 || lead == 0x7F) return false;
      ++i;
      continue;
    }
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    if (lead == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) return false;  // C1
    i += length;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string excerpt = printableExcerpt(bytes);
  for (const char c : excerpt) VX_FUZZ_CHECK(c >= 0x20 && c < 0x7F);
  VX_FUZZ_CHECK(excerpt.size() <= kExcerptLimit + 32);

  const std::string message = printableMessage(bytes);
  VX_FUZZ_CHECK(terminalSafe(message));
  VX_FUZZ_CHECK(message.size() <= kMessageLimit + 32);
  // What is already fit passes unchanged, the excerpts within messages too.
  if (message.size() <= kMessageLimit) {
    if (message.size() == size) VX_FUZZ_CHECK(message == bytes);
    VX_FUZZ_CHECK(printableMessage(message) == message);
  }
  VX_FUZZ_CHECK(printableMessage(excerpt) == excerpt);
  return 0;
}
