#pragma once
// Starting SDL for the window: video, which must reach a real display, and a
// check for a sound device, whose absence only silences the game.

#include <optional>
#include <string>

namespace vx {

// Starts SDL video; the reason when no display is found. SDL falls back to an
// invisible offscreen screen by itself when there is no display: that counts
// as none, unless SDL_VIDEODRIVER asked for it.
std::optional<std::string> startVideo();

// Opens and closes a sound device; when none opens, prints the one line that
// says so and why. True when there is one.
bool checkSoundDevice();

}  // namespace vx
