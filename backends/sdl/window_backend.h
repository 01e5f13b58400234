#pragma once
// The real window: the picture at the 4:3 aspect of a period monitor, sharp,
// the keys of the period keyboard into the type-ahead buffer, and passes paced
// to a rate that feels like the period machine.

#include <filesystem>
#include <memory>
#include <string>

#include "backends/common/settings.h"
#include "backends/common/settings_store.h"
#include "backends/sdl/view_geometry.h"
#include "backends/sdl/window_keys.h"
#include "platform/backend.h"

namespace vx {

struct WindowOptions {
  // Pass ends a second; 0 runs as fast as the machine goes.
  int passesPerSecond = 10;
  bool fullscreen = false;
  // The largest 4:3 area, or whole multiples of 320 x 240 only.
  PictureFit fit = PictureFit::Largest;
  KeyboardSettings keyboard;
  // Where screenshots and the printer output go.
  std::filesystem::path outDirectory = ".";
  ScreenshotSize screenshotSize;
  int volume = 7;  // 0..10 (audio_output.h)
  bool muted = false;
  bool speakerFilter = true;
  // Whether losing the focus or being minimised pauses the game (until the
  // window has the focus again, or the pause key).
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
