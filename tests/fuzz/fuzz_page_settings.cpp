// The page's settings as the browser's storage gives them back: any bytes
// read without a fault, the values always in range, and what is written back
// read again as the same settings with no problem.
#include <string_view>

#include "backends/common/settings_declaration.h"
#include "backends/web/page_settings.h"
#include "tests/fuzz/fuzz_backend.h"

using namespace vx;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const PageSettingsRead read = parsePageSettings(bytes);
  VX_FUZZ_CHECK(declaredRange(SettingName::Volume).holds(read.settings.volume));
  for (const std::string& problem : read.problems) {
    VX_FUZZ_CHECK(problem.rfind("line ", 0) == 0);
    for (const char c : problem) VX_FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
  }
  const PageSettingsRead again = parsePageSettings(formatPageSettings(read.settings));
  VX_FUZZ_CHECK(again.problems.empty());
  VX_FUZZ_CHECK(again.settings == read.settings);
  return 0;
}
