#include "shell/game.h"

#include "platform/platform.h"

namespace vx {

Game::Game(Platform& platform) : pf(platform) { pf.setStateSource(this); }

Game::~Game() {
  if (pf.stateSource() == this) pf.setStateSource(nullptr);
}

void Game::resetForFlight() {
  // Blocks keep their storage; only their contents are made anew each flight.
  flight = {};
  shell = {};
  stick = {};
  engine = {};
  gauges = {};
  altimeter = {};
  adi = {};
  map = {};
  combat = {};
  weapons = {};
  carrier = {};
  tables = {};
  for (auto& path : digitPaths) path.clear();
}

}  // namespace vx
