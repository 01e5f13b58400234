#pragma once
// The player's settings that stay from run to run, as the settings file holds
// them (settings_file.h): what each one is, its range and its default, how a
// line of the file is read into it (a value out of range or of the wrong kind
// is a problem of its line, and the default stands) and how it is written
// back. The keys and the controller's buttons are the window's own sections
// (backends/sdl/key_map.h, controller_map.h); this is what any backend shares.

#include <optional>
#include <string>
#include <vector>

#include "backends/common/settings_file.h"

namespace vx {

// A screenshot's size: 4:3 at whole pixels, or the screen as it is held.
struct ScreenshotSize {
  int width = 1280;
  int height = 960;
  bool operator==(const ScreenshotSize&) const = default;
  // 320 x 200: the screen's own pixels (640 x 200 for the 80-column text),
  // the picture file saying they are seen at 4:3.
  bool periodPixels() const { return width == 320 && height == 200; }
};

// The sizes a screenshot may have, as the settings name them ("1280x960").
const std::vector<ScreenshotSize>& screenshotSizes();
std::string screenshotSizeName(const ScreenshotSize& size);

enum class ScalingMode { Largest, WholeMultiples };

struct PlayerSettings {
  int volume = 7;  // 0 (silent) .. 10, 3 dB a step
  bool mute = false;
  int pace = 10;  // passes a second, 0 as fast as the machine goes, .. 1000
  bool fullscreen = false;
  ScalingMode scaling = ScalingMode::Largest;
  bool periodKeyboard = false;
  bool speakerFilter = true;
  ScreenshotSize screenshotSize;
  bool pauseOnFocusLoss = true;
  bool operator==(const PlayerSettings&) const = default;
};

// One setting of PlayerSettings, for writing back the one that changed.
enum class SettingName {
  Volume,
  Mute,
  Pace,
  Fullscreen,
  Scaling,
  Keyboard,
  SpeakerFilter,
  ScreenshotSize,
  PauseOnFocusLoss,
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

}  // namespace vx
