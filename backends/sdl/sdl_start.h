#pragma once
// Starting SDL for the window: video, which must reach a real display, and
// the sound device, whose absence only silences the game.

#include <memory>
#include <optional>
#include <string>

#include "backends/sdl/audio_output.h"

namespace vx {

// Starts SDL video; the reason when no display is found. SDL falls back to an
// invisible offscreen screen by itself when there is no display: that counts
// as none, unless SDL_VIDEODRIVER asked for it.
std::optional<std::string> startVideo();

// Starts SDL audio and opens the sound device; when none opens, prints the
// one line that says so and why, and gives nothing.
std::unique_ptr<AudioOutput> openSoundDevice();

}  // namespace vx
