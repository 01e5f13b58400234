/*
 * Runs the text screens that close a flight. crashReport shows the cause and then hands over to
 * debriefing, whose answer it returns. The debriefing merges the flight's kills into the pilot
 * record, writes it back, and only then shows the totals from the shared ShellState.
 */
#include "shell/debriefing.h"

#include <string>

#include "game/game.h"
#include "game/timed_wait.h"
#include "machine/number_text.h"
#include "platform/platform.h"
#include "shell/pilot_record.h"
#include "shell/problem_text.h"
#include "shell/shell_pace.h"
#include "sound/speaker.h"

namespace vx {

namespace {

// A file problem at the debriefing: told on the screen, and the game goes on.
void showRecordProblem(Game& game, const std::string& problem) { showProblem(game.pf, problem); }

}  // namespace

const char* crashCauseText(int crashReason) {
  switch (crashReason) {
    case 1: return "YOU OVER-REVVED THE JET ENGINES";
    case 2: return "THE ENGINES EXPLODED FROM HEAT";
    case 3: return "YOU RAN OUT OF FUEL";
    case 4: return "YOUR DESCENT RATE WAS TOO FAST";
    case 5: return "YOU HAD YOUR LANDING GEAR UP";
    case 6: return "YOUR WINGTIPS HIT THE GROUND";
    default: return "";
  }
}

bool crashReport(Game& game) {
  Platform& pf = game.pf;
  pf.setCursor(10, 18);
  pf.printText("CRASH");
  if (game.flight.soundOn == 1) speakerTone(pf, 0);
  timedWait(game, kCrashStandsSeconds);
  // Keys pressed while CRASH stood on the screen must not answer the prompt below.
  game.pf.discardKeys();
  pf.clearScreen();
  pf.setCursor(10, 10);
  pf.printText("THE REASON YOU CRASHED IS BECAUSE...");
  pf.printText("");
  pf.printText(crashCauseText(game.flight.crashReason));
  pf.printText("");
  pf.printText("");
  game.shell.answer = pf.inputLine("PRESS ENTER TO CONTINUE... ");
  return debriefing(game);
}

bool debriefing(Game& game) {
  Platform& pf = game.pf;
  ShellState& s = game.shell;
  if (game.flight.soundOn == 1) speakerTone(pf, 0);
  pf.clearScreen();
  std::string readProblem;
  // Must run once per debriefing and before the write: it adds killCount to the stored total, so a
  // second call would count the kills twice. It is true only on the promotion itself: 95 + 6 = 101
  // promotes, exactly 100 does not.
  if (updatePilotRecord(game, &readProblem)) {
    pf.printText(" You have now earned the rank of CAPTAIN");
    pf.printText("");
    pf.printText("           CONGRATULATIONS!!!");
  }
  if (!readProblem.empty()) showRecordProblem(game, readProblem);
  // A record already marked unusable is not written and returns no problem, so the player is not
  // told twice.
  if (const auto writeProblem = writePilotRecord(game)) showRecordProblem(game, *writeProblem);

  pf.setCursor(10, 10);
  pf.printText("Good Job ", false);
  pf.printText(s.pilotRank, false);
  pf.printText(" ", false);
  pf.printText(s.pilotName);
  pf.printText("");
  pf.printText("    You shot down", false);
  pf.printText(numberText(game.weapons.killCount), false);
  pf.printText(" enemy aircraft.");
  pf.printText("");
  pf.printText("    Your record to date is", false);
  pf.printText(numberText(s.killRecord));
  pf.printText("");
  s.answer = pf.inputLine("Would you like to play again (Y or N)? ");
  // Only a single Y or y plays again; an empty line or "YES" ends the game.
  return s.answer == "Y" || s.answer == "y";
}

}  // namespace vx
