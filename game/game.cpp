#include "game/game.h"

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
  wait = {};
  loop = {};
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
  lineStrokes.forget();
}

// Every scalar variable under its own name, for the dumps of a scripted run;
// the order is the dump's order.
void Game::describeState(FieldSink& sink) const {
  describe(flight, sink);
  describe(wait, sink);
  describe(shell, sink);
  describe(loop, sink);
  describe(stick, sink);
  describe(engine, sink);
  describe(gauges, sink);
  describe(altimeter, sink);
  describe(adi, sink);
  describe(map, sink);
  describe(combat, sink);
  describe(weapons, sink);
  describe(carrier, sink);
}

}  // namespace vx
