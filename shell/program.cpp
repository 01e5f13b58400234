#include "shell/program.h"

#include "game/game.h"
#include "game/transfers.h"
#include "shell/debriefing.h"
#include "shell/start_up.h"

namespace vx {

namespace {

// One flight, from the restart point to the debriefing's question. The
// transfers of control that end a flight are caught here, where the next step
// is owned. True when the player asks to play again.
bool runFlight(Game& game) {
  try {
    prepareFlight(game);
    waitOnDeck(game);
  } catch (const CrashTransfer&) {
    return crashReport(game);
  } catch (const DebriefingTransfer&) {
    return debriefing(game);
  }
}

}  // namespace

void runProgram(Game& game) {
  while (runFlight(game)) {}
  // The program end: the screen keeps its last picture.
}

}  // namespace vx
