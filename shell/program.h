#pragma once
// The program: flights one after another, from the title picture to the
// play-again question, until the player says no.

namespace vx {

struct Game;

// Runs on the context the caller made for the run, so that what the run left
// can still be looked at after the program has ended.
void runProgram(Game& game);

}  // namespace vx
