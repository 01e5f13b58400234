#pragma once
// The keyboard's settings and the window's keys as the help lists them, for
// code that does not see SDL (the command line). The keys themselves are the
// table of key_map.cpp.

#include <string>
#include <vector>

#include "backends/common/settings_declaration.h"

namespace vx {

struct KeyboardSettings {
  // The arrow keys, Page Up / Page Down and the keypad without NUM LOCK type
  // nothing, as on the period keyboard.
  bool periodKeyboard = declaredTruth(SettingName::Keyboard);
};

// The window's own keys as the help lists them: the keys, and what they do.
struct KeyHelp {
  std::string keys;
  std::string action;
};
std::vector<KeyHelp> windowKeyHelp();

}  // namespace vx
