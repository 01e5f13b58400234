#pragma once
// The timed wait: counts `seconds` changes of the clock's seconds, so it lasts
// between seconds - 1 and seconds seconds. The count asked for is kept in
// `waitSeconds`, where the dumps show it. Keys pressed meanwhile stay in the
// buffer.

#include <cstdint>

namespace vx {

struct Game;

void timedWait(Game& game, std::int16_t seconds);

// The seconds of the time of day (characters 7 and 8 of the clock), 0..59.
int clockSeconds(const Game& game);

}  // namespace vx
