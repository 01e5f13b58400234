// The script parser: any text parses into commands or names one faulty line,
// shown printable and short.
#include <string_view>
#include <variant>

#include "backends/headless/script.h"
#include "tests/fuzz/fuzz_backend.h"

using namespace vx;

namespace {
bool printableAndShort(const std::string& text, std::size_t limit) {
  if (text.size() > limit) return false;
  for (const char c : text)
    if (c < 0x20 || c >= 0x7F) return false;
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto parsed = parseScript(std::string_view(reinterpret_cast<const char*>(data), size));
  if (const auto* error = std::get_if<ScriptError>(&parsed)) {
    VX_FUZZ_CHECK(error->lineNumber >= 1);
    VX_FUZZ_CHECK(printableAndShort(error->source, 100));
    VX_FUZZ_CHECK(printableAndShort(error->message, 200));
    return 0;
  }
  for (const ScriptCommand& command : std::get<std::vector<ScriptCommand>>(parsed)) {
    VX_FUZZ_CHECK(printableAndShort(command.source, 100));
    // A recording's data line counts -1 for a file that was missing.
    VX_FUZZ_CHECK((command.count >= 0 || command.kind == CommandKind::Data) && command.milliseconds >= 0);
  }
  return 0;
}
