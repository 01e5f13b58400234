#pragma once
// The pace of the flight: pass ends fall on a grid of slots, so many a second.
// A pass that comes early waits for its slot; one that comes late takes its
// slot at once, and one more than a whole slot late starts a new grid rather
// than racing to catch up, so a hold-up never turns into a burst of passes.

#include <cstdint>

#include "backends/common/settings_declaration.h"
#include "platform/backend.h"

namespace vx {

// Ten passes a second: a held key of the period keyboard repeated about ten
// times a second, so each pass finds one key; an enemy every 50 passes comes
// after five seconds, the defeat at skill 9 fifty seconds after that, and the
// map marker steps twice a second.
// (The pace's default, declared with the setting.)
inline constexpr int kDefaultPassesPerSecond = declaredDefault(SettingName::Pace);

// The paces the window keys step through; 0, as fast as the machine goes,
// lies beyond the fastest.
int slowerPace(int passesPerSecond);
int fasterPace(int passesPerSecond);

// How long a frame of `frameMs` at the default pace stands at this pace: half
// as long at twice the passes, not at all as fast as the machine goes.
std::int64_t frameStandsNs(int frameMs, int passesPerSecond);

// How long a frame yield stands at this pace: frameStandsNs for an animation
// step, its own length for one as long as the sound written ahead of it.
std::int64_t frameYieldNs(const YieldEvent& frame, int passesPerSecond);

class PassPacer {
 public:
  explicit PassPacer(int passesPerSecond) : pace_(passesPerSecond) {}

  int pace() const { return pace_; }
  // A new pace starts a new grid at the next pass end.
  void setPace(int passesPerSecond);
  // The next pass end starts a new grid (a new flight, say).
  void restart() { started_ = false; }

  // The time the pass end that comes at `nowNs` waits for, on the same clock.
  std::int64_t slotFor(std::int64_t nowNs);

 private:
  int pace_;
  bool started_ = false;
  std::int64_t nextSlotNs_ = 0;
};

}  // namespace vx
