#pragma once
// The engine and its instruments: throttle bar, RPM gauge, temperature bar,
// fuel gauge, gear lights, and the minute clock that burns fuel and counts the
// elapsed time. Over-revving, overheating and an empty tank end the flight.

#include <cstdint>

namespace vx {

struct Game;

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

void moveThrottle(Game& game);
void moveRpmNeedle(Game& game);
void stepEngineTemp(Game& game);
void stepFuel(Game& game);
void toggleGear(Game& game);
void minuteClock(Game& game);

}  // namespace vx
