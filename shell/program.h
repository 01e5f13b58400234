#pragma once
// The program: flights one after another, from the title picture to the
// play-again question, until the player says no.

namespace vx {

class Platform;

void runProgram(Platform& platform);

}  // namespace vx
