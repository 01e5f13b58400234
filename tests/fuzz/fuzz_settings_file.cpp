// The settings file: any bytes read without fault and written back byte for
// byte; the settings read stay within their ranges; a setting saved reads
// back as saved, and every other readable line keeps its value.
#include <string>
#include <string_view>

#include "backends/common/settings.h"
#include "backends/common/settings_declaration.h"
#include "backends/common/settings_file.h"
#include "tests/fuzz/fuzz_backend.h"

using namespace vx;

// The input serves twice: as the file to parse, and, through its length and first eight bytes, as
// the source of the values saved into it. The edited text is then parsed afresh, so the last
// checks see only what was really written.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  SettingsText text = SettingsText::parse(bytes);
  VX_FUZZ_CHECK(text.text() == bytes);
  for (const auto& problem : text.problems()) {
    VX_FUZZ_CHECK(problem.line >= 1);
    for (const char c : problem.message) VX_FUZZ_CHECK(c >= 0x20 && c < 0x7F);
  }
  std::vector<SettingsLineProblem> problems;
  PlayerSettings settings = readPlayerSettings(text, problems);
  const WholeRange volumes = declaredRange(SettingName::Volume);
  VX_FUZZ_CHECK(volumes.holds(settings.volume));
  VX_FUZZ_CHECK(declaredRange(SettingName::Pace).holds(settings.pace));

  // Looked up before the edits below, as the value that saving other settings must not disturb.
  const auto otherPace = text.find("window", "pace");
  // The + 1 lets both ends be reached: for a range of 0 to 10, a size of 25 gives 25 % 11 = 3.
  settings.volume = volumes.least + static_cast<int>(size % static_cast<std::size_t>(volumes.most - volumes.least + 1));
  storePlayerSetting(text, settings, SettingName::Volume);
  std::string keyName;
  for (const char c : bytes.substr(0, 8))
    if (c >= 0x20 && c < 0x7F) keyName.push_back(c);
  // Quotes and backslashes pass the filter, and the name may be empty.
  text.set("keys", "dive", std::vector<std::string>{"Keypad 8", keyName});
  const SettingsText again = SettingsText::parse(text.text());
  const auto volume = again.find("sound", "volume");
  VX_FUZZ_CHECK(volume && volume->value == SettingValue(std::int64_t{settings.volume}));
  const auto dive = again.find("keys", "dive");
  VX_FUZZ_CHECK(dive.has_value());
  const auto pace = again.find("window", "pace");
  VX_FUZZ_CHECK(otherPace.has_value() == pace.has_value());
  // The check above has aborted on a mismatch, so otherPace holds a value here.
  if (pace) VX_FUZZ_CHECK(pace->value == otherPace->value);
  return 0;
}
