#include "shell/start_up.h"

#include "carrier/carrier.h"
#include "flight/engine.h"
#include "flight/loop/main_loop.h"
#include "game/game.h"
#include "game/panel.h"
#include "game/timed_wait.h"
#include "instruments/altimeter.h"
#include "instruments/digits.h"
#include "instruments/gauges.h"
#include "instruments/instrument_tables.h"
#include "platform/platform.h"
#include "shell/pilot_record.h"
#include "shell/shell_pace.h"
#include "shell/text_screens.h"
#include "sound/speaker.h"

namespace vx {

namespace {

void setGraphicsScreen(Platform& pf) {
  pf.clearScreen();
  pf.setGraphicsMode();
  pf.setPalette(0, 1);
}

// The four 2 x 2 blocks, drawn and grabbed below the greeting text.
void makeMarkerBlocks(Game& game) {
  Platform& pf = game.pf;
  ScreenBlocks& b = game.blocks;
  pf.drawBox(189, 146, 190, 147, 0);
  pf.grabBlock(189, 146, 190, 147, b.markerUnderBlock);
  pf.drawLine(189, 146, 190, 146, 3);
  pf.drawLine(189, 147, 190, 147, 3);
  pf.grabBlock(189, 146, 190, 147, b.markerBlock);
  pf.drawLine(189, 146, 190, 146, 2);
  pf.drawLine(189, 147, 190, 147, 2);
  pf.grabBlock(189, 146, 190, 147, b.scopeMarkerBlock);
  pf.drawLine(189, 147, 190, 147, 0);
  pf.drawLine(189, 146, 190, 146, 1);
  pf.drawLine(189, 146, 189, 147, 1);
  pf.grabBlock(189, 146, 190, 147, b.scopeUnderMarkerBlock);
}

void grabCockpitBlocks(Game& game) {
  Platform& pf = game.pf;
  ScreenBlocks& b = game.blocks;
  const auto grab = [&pf](const panel::Box& box, PixelBlock& block) {
    pf.grabBlock(box.left, box.top, box.right, box.bottom, block);
  };
  grab(panel::kAltimeterFace, b.altimeterFaceBlock);
  grab(panel::kAirspeedFace, b.airspeedFaceBlock);
  grab(panel::kClimbFace, b.climbFaceBlock);
  grab(panel::kHeadingFace, b.headingFaceBlock);
  grab(panel::kMapWindow, b.wholeMapBlock);
}

// Both airspeed and heading draw at once on this first call; the climb needle
// keeps its period and only counts.
void drawInstrumentsFirstTime(Game& game) {
  GaugeState& g = game.gauges;
  const auto airspeedPeriod = g.airspeedPeriod;
  const auto headingPeriod = g.headingPeriod;
  g.airspeedPeriod = 1;
  g.headingPeriod = 1;
  stepFuel(game);
  moveRpmNeedle(game);
  drawAltimeter(game);
  updateAirspeedGauge(game);
  updateHeadingGauge(game);
  updateClimbNeedle(game);
  stepEngineTemp(game);
  moveThrottle(game);
  g.airspeedPeriod = airspeedPeriod;
  g.headingPeriod = headingPeriod;
}

}  // namespace

void prepareFlight(Game& game) {
  Platform& pf = game.pf;
  // Every variable to its start value.
  game.resetForFlight();
  pf.beginFlight();
  // The title picture stands while the tables load.
  setGraphicsScreen(pf);
  pf.loadRequiredScreenImage("INTRO.");
  pf.frame(kTitleStandsMs);
  // The generator is seeded from the clock; a damaged record is mended
  // while it is read, below.
  pf.seedRandom(static_cast<std::int16_t>(clockSeconds(game)));
  loadInstrumentTables(game);
  setUpDigitPaths(game);
  // The notice, then the start question.
  pf.setTextMode(80);
  showNotice(game);
  timedWait(game, kNoticeStandsSeconds);
  pf.discardKeys();
  pf.printText("");
  askStartChoice(game);
  // The registration form or the instructions, when asked for.
  const std::string& answer = game.shell.answer;
  if (answer == "P" || answer == "p") printRegistrationForm(game);
  if (answer == "I" || answer == "i") showInstructions(game);
  // The pilot record, the skill and sound questions and the greeting.
  setGraphicsScreen(pf);
  readPilotRecord(game);
  askSkill(game);
  askSound(game);
  showGreeting(game);
  timedWait(game, kGreetingStandsSeconds);
  // The cockpit and the blocks saved from it.
  makeMarkerBlocks(game);
  // Without its picture the cockpit has no gauges to draw into.
  pf.loadRequiredScreenImage("COCKPIT.");
  pf.drawLine(103, 7, 103, 9, 1);
  pf.drawLine(104, 8, 104, 7, 0);
  grabCockpitBlocks(game);
  // The instruments as a flight begins, the gear lamps and the deck.
  drawInstrumentsFirstTime(game);
  for (const panel::Lamp& lamp : panel::kGearLamps) pf.floodFill(lamp.x, lamp.y, panel::kLampLit, panel::kLampBorder);
  drawCarrierDeck(game);
  if (game.flight.soundOn == 1) speakerTone(pf, 0);
}

void waitOnDeck(Game& game) {
  Platform& pf = game.pf;
  for (;;) {
    const std::string key = pf.pollKey();
    if (key == "9") {
      throttleUpKey(game);
    } else if (key == "3") {
      throttleDownKey(game);
    } else if (key == "L" || key == "l") {
      catapultLaunch(game);
      mainLoop(game);
    }
    pf.deckPoll();
  }
}

}  // namespace vx
