#pragma once
// The player's settings that stay from run to run, as the settings file holds
// them (settings_file.h), each as settings_declaration.h declares it: how a
// line of the file is read into it (a value out of range or of the wrong kind
// is a problem of its line, and the default stands) and how it is written
// back. The keys and the controller's buttons are the window's own sections
// (backends/sdl/key_map.h, controller_map.h); this is what any backend shares.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backends/common/settings_declaration.h"
#include "backends/common/settings_file.h"

namespace vx {

// A screenshot's size: 4:3 at whole pixels, or the screen as it is held.
struct ScreenshotSize {
  // The size a choice names, "WIDTHxHEIGHT".
  static constexpr ScreenshotSize named(std::string_view name) {
    ScreenshotSize size{0, 0};
    int* side = &size.width;
    for (const char c : name) {
      if (c == 'x') {
        side = &size.height;
      } else {
        *side = *side * 10 + (c - '0');
      }
    }
    return size;
  }

  int width = named(declaredSetting(SettingName::ScreenshotSize).defaultChoice).width;
  int height = named(declaredSetting(SettingName::ScreenshotSize).defaultChoice).height;
  bool operator==(const ScreenshotSize&) const = default;
  // 320 x 200: the screen's own pixels (640 x 200 for the 80-column text),
  // the picture file saying they are seen at 4:3.
  bool periodPixels() const { return width == 320 && height == 200; }
};

// The sizes a screenshot may have, as the settings name them ("1280x960").
const std::vector<ScreenshotSize>& screenshotSizes();
std::string screenshotSizeName(const ScreenshotSize& size);

// Each setting at its declared default.
struct PlayerSettings {
  int volume = declaredDefault(SettingName::Volume);  // 3 dB a step (sound_volume.h)
  bool mute = declaredTruth(SettingName::Mute);
  int pace = declaredDefault(SettingName::Pace);  // passes a second (pace.h)
  bool fullscreen = declaredTruth(SettingName::Fullscreen);
  ScalingMode scaling = static_cast<ScalingMode>(declaredDefault(SettingName::Scaling));
  bool periodKeyboard = declaredTruth(SettingName::Keyboard);
  bool speakerFilter = declaredTruth(SettingName::SpeakerFilter);
  ScreenshotSize screenshotSize;
  bool pauseOnFocusLoss = declaredTruth(SettingName::PauseOnFocusLoss);
  bool operator==(const PlayerSettings&) const = default;
};

// The settings the text gives; what it does not give, or gives wrongly,
// keeps its default. Each line that is wrong adds its problem.
PlayerSettings readPlayerSettings(const SettingsText& text, std::vector<SettingsLineProblem>& problems);

// Writes one setting's value into the text (its line, or a new line with its
// comment).
void storePlayerSetting(SettingsText& text, const PlayerSettings& settings, SettingName name);

// The text of a new settings file: its opening words and every setting at its
// default, each with its range and default beside it.
SettingsText newSettingsText();

// A setting's comment in the file: its range or its choices, the keys that
// change it and its default ("0 (silent) to 10, 3 dB a step (F7 / F8);
// default 7").
std::string settingComment(const SettingDeclaration& setting);

}  // namespace vx
