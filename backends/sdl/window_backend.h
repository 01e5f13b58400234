#pragma once
// The real window: the picture at the 4:3 aspect of a period monitor, sharp,
// the keys of the period keyboard into the type-ahead buffer, and passes paced
// to a rate that feels like the period machine.

#include <filesystem>
#include <memory>
#include <string>

#include "backends/common/settings.h"
#include "backends/common/settings_declaration.h"
#include "backends/common/settings_store.h"
#include "backends/sdl/view_geometry.h"
#include "backends/sdl/window_keys.h"
#include "platform/backend.h"

namespace vx {

// The picture's fit a scaling setting asks for.
constexpr PictureFit pictureFitFor(ScalingMode scaling) {
  return scaling == ScalingMode::WholeMultiples ? PictureFit::WholeMultiples : PictureFit::Largest;
}

struct WindowOptions {
  // Pass ends a second; 0 runs as fast as the machine goes.
  int passesPerSecond = declaredDefault(SettingName::Pace);
  bool fullscreen = declaredTruth(SettingName::Fullscreen);
  // The largest 4:3 area, or whole multiples of 320 x 240 only.
  PictureFit fit = pictureFitFor(static_cast<ScalingMode>(declaredDefault(SettingName::Scaling)));
  KeyboardSettings keyboard;
  // Where screenshots and the printer output go.
  std::filesystem::path outDirectory = ".";
  ScreenshotSize screenshotSize;
  int volume = declaredDefault(SettingName::Volume);  // its range: the declaration's (audio_output.h)
  bool muted = declaredTruth(SettingName::Mute);
  bool speakerFilter = declaredTruth(SettingName::SpeakerFilter);
  // Whether losing the focus or being minimised pauses the game (until the
  // window has the focus again, or the pause key). Off unlike the player's
  // setting (on by default, applySettings): a window opened without the
  // settings is a test's or a tool's, on a display that may never give it
  // the focus.
  bool pauseOnFocusLoss = false;
  // The settings file: the keys and the controller's buttons are read from
  // it, and a setting changed in the window is saved to it. Nothing: the
  // default keys, nothing saved.
  SettingsStore* settings = nullptr;
  // Backspace while flying asks for the flight to be taken back
  // (GoBackRequested); the run must be recorded for it.
  bool takeBack = false;
};

// The window's options as the player's settings give them.
void applySettings(const PlayerSettings& settings, WindowOptions& options);

// The window backend, or nothing with the reason (no display, say).
std::unique_ptr<Backend> openWindowBackend(const WindowOptions& options, std::string& problem);

}  // namespace vx
