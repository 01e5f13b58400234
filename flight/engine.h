#pragma once
// The engine and its instruments: throttle bar, RPM gauge, temperature bar,
// fuel gauge, gear lights, and the minute clock that burns fuel and counts the
// elapsed time. Over-revving, overheating and an empty tank end the flight.

namespace vx {

struct Game;

void moveThrottle(Game& game);
void moveRpmNeedle(Game& game);
void stepEngineTemp(Game& game);
void stepFuel(Game& game);
void toggleGear(Game& game);
void minuteClock(Game& game);

}  // namespace vx
