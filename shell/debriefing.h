#pragma once
// The end of every flight: the crash report names the cause, the debriefing
// adds the flight's kills to the pilot record, promotes past 100 kills and
// asks whether to play again.

namespace vx {

struct Game;

// The crash report for `crashReason`, then the debriefing; true to play again.
bool crashReport(Game& game);
// True when the player asks to play again.
bool debriefing(Game& game);

// The texts of the crash causes 1..6; an empty text for any other code.
const char* crashCauseText(int crashReason);

}  // namespace vx
