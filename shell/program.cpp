#include "shell/program.h"

#include "platform/platform.h"

namespace vx {

namespace {
constexpr int kTitleStandsMs = 2000;  // the title stood while the tables loaded
}

void runProgram(Platform& platform) {
  platform.beginFlight();
  platform.clearScreen();
  platform.setGraphicsMode();
  platform.setPalette(0, 1);
  platform.loadScreenImage("INTRO.");
  platform.frame(kTitleStandsMs);
}

}  // namespace vx
