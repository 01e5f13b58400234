#pragma once
// The timed wait: counts changes of the clock's seconds, `waitSeconds` of
// them, so it lasts between waitSeconds - 1 and waitSeconds seconds. Keys
// pressed meanwhile stay in the buffer.

namespace vx {

struct Game;

void timedWait(Game& game);

// The seconds of the time of day (characters 7 and 8 of the clock), 0..59.
int clockSeconds(const Game& game);

}  // namespace vx
