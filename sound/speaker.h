#pragma once
// The game's two sound routines: a tone that runs on, and the rattle of noise
// clicks that blocks the game while it plays. Callers check `soundOn` first.

namespace vx {

class Platform;

// Divisor `divisor` of the timer's 1 193 182 Hz (0 stands for 65 536), then
// the speaker on; the tone sounds until the next call.
void speakerTone(Platform& platform, int divisor);

// Ten clicks of `steps` noise tones each, a pause after each click.
void noiseBurst(Platform& platform, int steps);

}  // namespace vx
