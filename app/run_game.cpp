/*
 * Builds the platform and the game over the given backend, runs the program between the backend's
 * start and finish calls, and returns the exit status.
 */
#include "app/run_game.h"

#include "game/game.h"
#include "platform/platform.h"
#include "shell/program.h"

namespace vx {

int runGame(Backend& backend, const FileLocator& files) {
  Platform platform(backend, files);
  Game game(platform);
  try {
    backend.programStarting();
    runProgram(game);
    return backend.programFinished();
  } catch (const RunEnded& ended) {
    return ended.exitStatus;
  }
}

}  // namespace vx
