#pragma once
// The flight variables that several subsystems share. One instance for the
// run, put back to these start values at the start of every flight.

#include <cstdint>

#include "platform/state_source.h"

namespace vx {

// The throttle bar's tip column with the throttle closed; opening moves it left.
inline constexpr std::int16_t kIdleThrottle = 305;

struct FlightState {
  // Settings chosen before the flight.
  std::int16_t soundOn = 0;
  std::int16_t skillLevel = 0;   // from the answer, 1..9
  float rollSensitivity = 0.0f;  // the answer / 1000

  // Stick and rates.
  std::int16_t stickX = 161;
  std::int16_t stickY = 188;
  float rollRate = 0.0f;
  float pitchRate = 0.0f;

  // Attitude and the drawn horizon.
  float rollAngle = 0.0f;
  std::int16_t horizonY = 95;
  float horizonSlope = 0.0f;
  std::int16_t pitchTickCount = 0;
  std::int16_t horizonX1 = 0, horizonY1 = 0;
  std::int16_t horizonX2 = 319, horizonY2 = 0;
  std::int16_t prevHorizonX1 = 0, prevHorizonY1 = 0;
  std::int16_t prevHorizonX2 = 319, prevHorizonY2 = 0;
  std::int16_t turnDir = 0;
  std::int16_t climbSense = 0;

  // Engine.
  std::int16_t throttlePos = kIdleThrottle;
  std::int16_t throttleStep = -1;
  std::int16_t engineToneDivisor = 2000;
  std::int16_t rpmIndex = 23;
  std::int16_t engineTemp = 16;
  std::int16_t fuelIndex = 1;

  // Instruments.
  std::int16_t airspeed = 1;
  std::int16_t vsiIndex = 18;
  std::int16_t headingIndex = 1;
  std::int16_t headingDeg = 0;
  std::int16_t altFineIndex = 2;
  std::int16_t altCoarseIndex = 1;
  std::int16_t altTenThousands = 0;

  // Status.
  std::int16_t gearUp = 0;
  std::int16_t onDeck = 0;
  std::int16_t crashReason = 0;
  std::int16_t combatMode = 0;
  std::int16_t enemyHidden = 1;
  std::int16_t frameCount = 0;

  // The value of pi of the half turn at a pitch wrap and of the full-circle arcs.
  float piValue = 3.14159f;
};

inline void describe(const FlightState& s, FieldSink& out) {
  out.integer("soundOn", s.soundOn);
  out.integer("skillLevel", s.skillLevel);
  out.real("rollSensitivity", s.rollSensitivity);
  out.integer("stickX", s.stickX);
  out.integer("stickY", s.stickY);
  out.real("rollRate", s.rollRate);
  out.real("pitchRate", s.pitchRate);
  out.real("rollAngle", s.rollAngle);
  out.integer("horizonY", s.horizonY);
  out.real("horizonSlope", s.horizonSlope);
  out.integer("pitchTickCount", s.pitchTickCount);
  out.integer("horizonX1", s.horizonX1);
  out.integer("horizonY1", s.horizonY1);
  out.integer("horizonX2", s.horizonX2);
  out.integer("horizonY2", s.horizonY2);
  out.integer("prevHorizonX1", s.prevHorizonX1);
  out.integer("prevHorizonY1", s.prevHorizonY1);
  out.integer("prevHorizonX2", s.prevHorizonX2);
  out.integer("prevHorizonY2", s.prevHorizonY2);
  out.integer("turnDir", s.turnDir);
  out.integer("climbSense", s.climbSense);
  out.integer("throttlePos", s.throttlePos);
  out.integer("throttleStep", s.throttleStep);
  out.integer("engineToneDivisor", s.engineToneDivisor);
  out.integer("rpmIndex", s.rpmIndex);
  out.integer("engineTemp", s.engineTemp);
  out.integer("fuelIndex", s.fuelIndex);
  out.integer("airspeed", s.airspeed);
  out.integer("vsiIndex", s.vsiIndex);
  out.integer("headingIndex", s.headingIndex);
  out.integer("headingDeg", s.headingDeg);
  out.integer("altFineIndex", s.altFineIndex);
  out.integer("altCoarseIndex", s.altCoarseIndex);
  out.integer("altTenThousands", s.altTenThousands);
  out.integer("gearUp", s.gearUp);
  out.integer("onDeck", s.onDeck);
  out.integer("crashReason", s.crashReason);
  out.integer("combatMode", s.combatMode);
  out.integer("enemyHidden", s.enemyHidden);
  out.integer("frameCount", s.frameCount);
  out.real("piValue", s.piValue);
}

}  // namespace vx
