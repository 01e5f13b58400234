#include "sound/speaker.h"

#include "platform/platform.h"

namespace vx {

void speakerTone(Platform& platform, int divisor) { platform.speakerTone(divisor); }

void noiseBurst(Platform& platform, int steps) { platform.noiseBurst(steps); }

}  // namespace vx
