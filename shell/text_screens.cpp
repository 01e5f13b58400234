/*
 * Talks to the player in text, before the cockpit is drawn: pages go out through game.pf, and the
 * questions wait there for a typed line. prepareFlight runs the notice and the start question
 * first, then the form or the instructions if chosen, and after the pilot record the skill, the
 * sound and the greeting. The start, skill and sound questions share game.shell.answer, so a reply
 * has to be used before the next question overwrites it. Skill and sound turn theirs into
 * game.flight fields at once; the start reply is left for prepareFlight to compare.
 */
#include "shell/text_screens.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/timed_wait.h"
#include "machine/number_text.h"
#include "platform/platform.h"
#include "shell/problem_text.h"
#include "shell/publisher_address.h"
#include "shell/shell_pace.h"
#include "sound/speaker.h"

namespace vx {

namespace {

// Round brackets matter here: braces would pick the string constructor that takes a list of
// characters, not n copies of a blank.
std::string blanks(std::size_t n) { return std::string(n, ' '); }

// A line of `width` characters: "* *", then `indent` blanks and the text, then
// blanks up to the closing "* *".
std::string framed(std::size_t indent, std::string_view text, std::size_t width) {
  std::string line = "* *" + blanks(indent) + std::string(text);
  // The test keeps the unsigned subtraction from wrapping; a text too long for `width` gets no
  // padding and makes the line longer. framed(37, "12 CATAPULT LANE", 79) stands at 3 + 37 + 16 =
  // 56, gets 20 blanks and closes at 79.
  if (line.size() + 3 < width) line += blanks(width - 3 - line.size());
  return line + "* *";
}

// One star and 39 pairs give 79 characters, the width of screenFrame (3 + 73 + 3); the printed
// form's lines are 78.
std::string starLine() {
  std::string line = "*";
  for (int i = 1; i < 40; ++i) line += " *";
  return line;
}

std::string screenFrame() { return "* *" + blanks(73) + "* *"; }
std::string formFrame() { return "* *" + blanks(72) + "* *"; }
std::string formBlankLine() { return "* *" + blanks(5) + std::string(61, '_') + blanks(6) + "* *"; }

}  // namespace

// Does not clear the screen itself: the caller sets the 80-column mode just before.
void showNotice(Game& game) {
  Platform& pf = game.pf;
  pf.printText(starLine());
  pf.printText(starLine());
  pf.printText(screenFrame());
  pf.printText("* *                 VORANEX JET FLIGHT SIMULATOR VERSION 2.0                * *");
  pf.printText(screenFrame());
  for (int i = 0; i < 6; ++i) pf.printText("");
  pf.printText("* *     programs that are now being developed.                              * *");
  pf.printText(screenFrame());
  pf.printText("* *     Send $10.00 and registration form to:                               * *");
  pf.printText(screenFrame());
  for (const auto line : kPublisherAddress) pf.printText(framed(37, line, 79));
  pf.printText(screenFrame());
  pf.printText(starLine());
  pf.printText(starLine());
}

void askStartChoice(Game& game) {
  game.shell.answer = game.pf.inputLine("Press <P> to print registration, <I> for instructions, <ENTER> to play. ");
}

void printRegistrationForm(Game& game) {
  std::vector<std::string> form;
  form.push_back(blanks(78));
  form.push_back(blanks(23) + "VORANEX REGISTRATION FORM" + blanks(30));
  form.push_back(blanks(78));
  form.push_back("* *     YOUR NAME: " + std::string(50, '_') + blanks(6) + "* *");
  form.push_back(formFrame());
  form.push_back("* *     ADDRESS: " + std::string(52, '_') + blanks(6) + "* *");
  form.push_back(formFrame());
  form.push_back(formBlankLine());
  form.push_back(formFrame());
  form.push_back(formFrame());
  form.push_back("* *     Please make suggestions of any enhancements that you would         * *");
  form.push_back("* *     like to see in this product or any bugs that you have found.       * *");
  form.push_back(formFrame());
  for (int i = 0; i < 3; ++i) {
    form.push_back(formBlankLine());
    form.push_back(formFrame());
  }
  form.push_back("* *     Send this registration form to:                                    * *");
  for (const auto line : kPublisherAddress) form.push_back(framed(41, line, 78));
  form.push_back(formFrame());
  // The form is built whole before its first line is sent. The first line that fails ends the job,
  // so what was already sent is not repeated.
  for (const auto& line : form) {
    if (game.pf.printerLine(line)) continue;
    // A printer that cannot print: say so long enough to be read, and the game
    // goes on without the form.
    const std::string problem = "The form was not printed: " + game.pf.printerProblem().value_or("printer not ready");
    showProblem(game.pf, problem);
    // Without this wait the message would vanish at once: the next step of prepareFlight clears
    // the screen for graphics.
    timedWait(game, kPrinterProblemStandsSeconds);
    return;
  }
}

void showInstructions(Game& game) {
  Platform& pf = game.pf;
  pf.clearScreen();
  pf.printText("");
  pf.printText("        KEYBOARD INSTRUCTIONS FOR FLYING THE VORANEX SIMULATOR");
  pf.printText("");
  static constexpr const char* kLines[] = {
      "        NUM LOCK must be on.",
      "        Throttle keys are <9> (increase) and <3> (decrease).",
      "        The arrow keys represent the direction of a control stick.",
      "                             <8> = Dive",
      "                 <4> = Turn Left        <6> = Turn Right",
      "                             <2> = Climb",
      "        The steam catapult launch key is <L>",
      "        The combat mode weapons enable switch is <C>",
      "        The fire button is the <SPACE BAR>",
      "        The sidewinders enable display is <S>",
      "        Right wing sidewinders are fired with the <X> key.",
      "        Left wing sidewinders are fired with the <Z> key.",
      "        The map display magnify key is <M>",
      "        The map display reduce key is <N>",
      "        The landing gear control is the key <G>",
      "        The Quit game key is <Q>",
      "        See VORANEX.DOC for more instructions.",
  };
  for (const char* line : kLines) pf.printText(line);
  pf.printText("");
  // The reply is dropped on purpose of flow only: the wait holds the page until ENTER, and
  // game.shell.answer keeps the start choice.
  pf.inputLine("        Press <ENTER> to start the simulation.");
}

void askPilotName(Game& game) { game.shell.pilotName = game.pf.inputLine("Enter your name: "); }

// Asks until the reply lies from 1 to 9; a refused one clears the screen and draws the menu
// afresh, with no message.
void askSkill(Game& game) {
  Platform& pf = game.pf;
  for (;;) {
    pf.clearScreen();
    pf.setCursor(10, 1);
    pf.printText("  1  = NORMAL CONTROLS (BEGINNERS MODE)");
    pf.printText(" 2-8 = INTERMEDIATE LEVELS OF CONTROL");
    pf.printText("  9  = SENSITIVE CONTROLS (EXPERT MODE)");
    pf.printText("");
    game.shell.answer = pf.inputLine("  ENTER CHOICE (1-9): ");
    // A single-precision number, as the flight's numbers are (a far-off reply
    // is held within float range first).
    const float choice = static_cast<float>(std::clamp(leadingNumber(game.shell.answer), -1e30, 1e30));
    // Compared after the narrowing to float, so 9.00000001 has already become 9 and is taken.
    // Fractions between the limits are taken too.
    if (choice < 1.0f || choice > 9.0f) continue;
    // A choice of 5 gives a roll sensitivity of 0.005 and skill level 5; 2.5 gives 0.0025.
    game.flight.rollSensitivity = choice / 1000.0f;
    game.flight.skillLevel = toInt16(static_cast<double>(choice));
    return;
  }
}

// Only a lone Y or y turns sound on; "yes" counts as no. The other branch leaves soundOn as
// resetForFlight set it, so the reset has to come earlier in the flight.
void askSound(Game& game) {
  game.pf.printText("");
  game.shell.answer = game.pf.inputLine("  DO YOU WANT SOUND (Y or N)? ");
  if (game.shell.answer == "Y" || game.shell.answer == "y") {
    game.flight.soundOn = 1;
  } else {
    // A flight without sound is silent: a rumble left by the last flight's
    // debriefing stops here.
    speakerOff(game.pf);
  }
}

// Needs the rank and name that readPilotRecord fills in. The first three pieces pass false to stay
// on one row, and the name ends it.
void showGreeting(Game& game) {
  Platform& pf = game.pf;
  pf.clearScreen();
  pf.setCursor(10, 10);
  pf.printText("  HELLO ", false);
  pf.printText(game.shell.pilotRank, false);
  pf.printText(" ", false);
  pf.printText(game.shell.pilotName);
  pf.printText("");
  pf.printText("         YOUR F-18 IS WAITING...");
  pf.printText("");
  pf.printText("              GOOD LUCK!!!");
}

}  // namespace vx
