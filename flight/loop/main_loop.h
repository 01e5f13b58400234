#pragma once
// The flight: each pass takes at most one key, acts on it, and then advances
// the simulation by one pass. It never returns; a flight leaves it only by a
// transfer of control (the quit key, a crash, a defeat), and a landing starts
// a new pass from the top.

namespace vx {

struct Game;

[[noreturn]] void mainLoop(Game& game);
// One pass, without the yield at its end.
void runPass(Game& game);
void throttleUpKey(Game& game);
void throttleDownKey(Game& game);

}  // namespace vx
