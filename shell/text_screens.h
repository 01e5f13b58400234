#pragma once
// The screens before the cockpit: the notice and the start question, the
// registration form for the printer, the keyboard instructions (80-column
// text), and in the 40-column graphics screen the name, skill and sound
// questions and the greeting.

namespace vx {

struct Game;

void showNotice(Game& game);
void askStartChoice(Game& game);
void printRegistrationForm(Game& game);
void showInstructions(Game& game);
void askPilotName(Game& game);
void askSkill(Game& game);
void askSound(Game& game);
void showGreeting(Game& game);

}  // namespace vx
