#pragma once
// The one context of a run: the platform it plays on and every variable of the
// game, grouped by the subsystem that owns it. It is created once for a run
// and put back to its start values at the start of every flight, so tests can
// build as many as they like. Each state's header names its fields for the
// dumps beside the struct.

#include "game/altimeter_state.h"
#include "game/attitude_indicator_state.h"
#include "game/carrier_state.h"
#include "game/combat_state.h"
#include "game/digit_paths.h"
#include "game/engine_state.h"
#include "game/flight_state.h"
#include "game/gauge_state.h"
#include "game/line_strokes.h"
#include "game/main_loop_state.h"
#include "game/map_state.h"
#include "game/screen_blocks.h"
#include "game/segment_tables.h"
#include "game/shell_state.h"
#include "game/stick_state.h"
#include "game/timed_wait_state.h"
#include "platform/state_source.h"

namespace vx {

class Platform;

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
  RecordRun recordRun;  // for the run: resetForFlight keeps it
  WaitState wait;
  MainLoopState loop;
  StickState stick;
  EngineState engine;
  GaugeState gauges;
  AltimeterState altimeter;
  AttitudeIndicatorState adi;
  MapState map;
  SectorFileNotices sectorFileNotices;  // for the run: resetForFlight keeps it
  CombatState combat;
  WeaponState weapons;
  CarrierState carrier;
  InstrumentTables tables;
  DigitPaths digitPaths;
  ScreenBlocks blocks;
  LineStrokes lineStrokes;  // what it keeps follows from the lines alone; forgotten every flight all the same
};

}  // namespace vx
