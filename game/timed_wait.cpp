/*
 * Waits by watching the seconds of the platform's clock change, giving the platform a turn before
 * each look.
 */
#include "game/timed_wait.h"

#include "game/game.h"
#include "machine/number_text.h"
#include "platform/platform.h"

namespace vx {

int clockSeconds(const Game& game) {
  return static_cast<int>(leadingNumber(std::string_view(game.pf.clockTime()).substr(6, 2)));
}

void timedWait(Game& game, std::int16_t seconds) {
  WaitState& s = game.wait;
  s.waitSeconds = seconds;
  s.waitCount = 0;
  s.lastSecond = static_cast<std::int16_t>(clockSeconds(game));
  for (;;) {
    game.pf.waitTurn();
    const int now = clockSeconds(game);
    // Only a difference counts: 59 to 0 is one change, and so is a jump of several seconds.
    if (now == s.lastSecond) continue;
    ++s.waitCount;
    s.lastSecond = static_cast<std::int16_t>(now);
    if (s.waitCount == s.waitSeconds) return;
  }
}

}  // namespace vx
