/*
 * Plain values that resetForFlight replaces with a fresh set, so the initialisers here are the
 * start of every flight. Game's describeState passes them by name to a sink for the dumps.
 */
#pragma once
// The engine's bars and needles as last drawn, and the minute clock.

#include <cstdint>

#include "platform/state_source.h"

namespace vx {

struct EngineState {
  std::int16_t throttleColour = 0;
  std::int16_t rpmStep = 0;
  std::int16_t engineTempDir = 1;
  std::int16_t engineTempColour = 0;
  std::int16_t fuelStep = 0;
  std::int16_t clockPeriod = 100;
  std::int16_t clockMinute = 0;
  std::int16_t lastClockMinute = 0;
  std::int16_t elapsedMinUnits = 0;
  std::int16_t elapsedMinTens = 0;
  std::int16_t elapsedHours = 0;
};

// A new field shows up in the dumps only once it has a line here, and the order of the lines is
// the dump's order.
inline void describe(const EngineState& s, FieldSink& out) {
  out.integer("throttleColour", s.throttleColour);
  out.integer("rpmStep", s.rpmStep);
  out.integer("engineTempDir", s.engineTempDir);
  out.integer("engineTempColour", s.engineTempColour);
  out.integer("fuelStep", s.fuelStep);
  out.integer("clockPeriod", s.clockPeriod);
  out.integer("clockMinute", s.clockMinute);
  out.integer("lastClockMinute", s.lastClockMinute);
  out.integer("elapsedMinUnits", s.elapsedMinUnits);
  out.integer("elapsedMinTens", s.elapsedMinTens);
  out.integer("elapsedHours", s.elapsedHours);
}

}  // namespace vx
