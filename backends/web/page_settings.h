#pragma once
// The page's settings, kept in the browser's storage beside the pilot record
// as a small text a person can read:
//
//   # VORANEX in the browser
//   volume = 7
//   muted = no
//
// Blank lines and lines starting with '#' are passed over. A line that is not
// understood is named in a problem and passed over; the rest still counts.

#include <string>
#include <string_view>
#include <vector>

#include "backends/common/settings_declaration.h"

namespace vx {

inline constexpr char kPageSettingsFile[] = "voranex-page.conf";

struct PageSettings {
  int volume = declaredDefault(SettingName::Volume);
  bool muted = declaredTruth(SettingName::Mute);
  bool operator==(const PageSettings&) const = default;
};

struct PageSettingsRead {
  PageSettings settings;
  std::vector<std::string> problems;  // "line N: ..."
};

PageSettingsRead parsePageSettings(std::string_view text);
std::string formatPageSettings(const PageSettings& settings);

}  // namespace vx
