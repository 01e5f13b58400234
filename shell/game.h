#pragma once
// The one context of a run: the platform it plays on and every variable of the
// game, grouped by the subsystem that owns it. It is created once for a run
// and put back to its start values at the start of every flight, so tests can
// build as many as they like.

#include <cstdint>
#include <string>

#include "carrier/carrier.h"
#include "combat/combat.h"
#include "flight/engine.h"
#include "flight/flight_state.h"
#include "flight/stick.h"
#include "instruments/altimeter.h"
#include "instruments/attitude_indicator.h"
#include "instruments/digits.h"
#include "instruments/gauges.h"
#include "instruments/instrument_tables.h"
#include "map/map.h"
#include "platform/pixel_block.h"
#include "platform/state_source.h"

namespace vx {

class Platform;

// The start-up, the text screens, the pilot record and the main loop's key.
struct ShellState {
  std::int16_t waitSeconds = 0;
  std::int16_t waitCount = 0;
  std::int16_t lastSecond = 0;
  std::string answer;
  std::string pilotName;
  std::string pilotRank;
  std::int16_t killRecord = 0;
  std::int16_t recordFlag = 0;
  std::string key;  // the key taken by this pass of the main loop
};

// The screen blocks made at start-up for putting back later.
struct ScreenBlocks {
  PixelBlock markerUnderBlock;
  PixelBlock markerBlock;
  PixelBlock scopeMarkerBlock;
  PixelBlock scopeUnderMarkerBlock;
  PixelBlock altimeterFaceBlock;
  PixelBlock airspeedFaceBlock;
  PixelBlock climbFaceBlock;
  PixelBlock headingFaceBlock;
  PixelBlock wholeMapBlock;
};

struct Game : StateSource {
  explicit Game(Platform& platform);
  ~Game() override;
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // Every variable back to its start value, the tables to be read again.
  void resetForFlight();
  void describeState(FieldSink& sink) const override;

  Platform& pf;
  FlightState flight;
  ShellState shell;
  StickState stick;
  EngineState engine;
  GaugeState gauges;
  AltimeterState altimeter;
  AttitudeIndicatorState adi;
  MapState map;
  CombatState combat;
  WeaponState weapons;
  CarrierState carrier;
  InstrumentTables tables;
  DigitPaths digitPaths;
  ScreenBlocks blocks;
};

}  // namespace vx
