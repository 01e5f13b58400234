/*
 * Pass counters for three gauges: when a count plus one equals its period, the gauge refreshes and
 * the count returns to 0, so a period of 5 refreshes on the fifth pass.
 */
#pragma once
// The refresh counts of the airspeed, climb and heading gauges.

#include <cstdint>
#include <string>

#include "platform/state_source.h"

namespace vx {

struct GaugeState {
  std::int16_t airspeedPeriod = 5;
  std::int16_t airspeedRefreshCount = 0;
  std::int16_t vsiPeriod = 2;
  std::int16_t vsiRefreshCount = 0;
  std::int16_t headingPeriod = 5;
  std::int16_t headingRefreshCount = 0;
  // Empty until the first heading refresh of a flight.
  std::string headingText;
};

inline void describe(const GaugeState& s, FieldSink& out) {
  out.integer("airspeedPeriod", s.airspeedPeriod);
  out.integer("airspeedRefreshCount", s.airspeedRefreshCount);
  out.integer("vsiPeriod", s.vsiPeriod);
  out.integer("vsiRefreshCount", s.vsiRefreshCount);
  out.integer("headingPeriod", s.headingPeriod);
  out.integer("headingRefreshCount", s.headingRefreshCount);
  out.text("headingText", s.headingText);
}

}  // namespace vx
