#include "machine/speaker_timer.h"

namespace vx {

void SpeakerTimer::apply(const SpeakerEvent& event) {
  switch (event.write) {
    case SpeakerWrite::Divisor:
      // The count of the half-period running stays; the next one uses this.
      reload_ = event.value == 0 ? 65536 : event.value;
      break;
    case SpeakerWrite::Port61: {
      const bool gate = (event.value & kGateBit) != 0;
      if (gate && !gate_) {
        out_ = true;
        count_ = reload_;
        nextToggle_ = now_ + halfPeriod(true);
      } else if (!gate) {
        out_ = true;
      }
      gate_ = gate;
      data_ = (event.value & kDataBit) != 0;
      break;
    }
  }
}

}  // namespace vx
