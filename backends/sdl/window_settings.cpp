// The player's settings as the window's options.
#include "backends/sdl/window_backend.h"

namespace vx {

// Overwrites only the options that the player's settings cover: outDirectory, settings and
// takeBack keep what the caller gave them, whether set before or after this call.
void applySettings(const PlayerSettings& settings, WindowOptions& options) {
  options.passesPerSecond = settings.pace;
  options.fullscreen = settings.fullscreen;
  // Any scaling other than WholeMultiples becomes Largest.
  options.fit = pictureFitFor(settings.scaling);
  options.keyboard.periodKeyboard = settings.periodKeyboard;
  options.screenshotSize = settings.screenshotSize;
  options.volume = settings.volume;
  options.muted = settings.mute;
  options.speakerFilter = settings.speakerFilter;
  options.pauseOnFocusLoss = settings.pauseOnFocusLoss;
}

}  // namespace vx
