// Every scalar variable of the game under its own name, for the dumps of a
// scripted run.
#include "platform/state_source.h"
#include "shell/game.h"

namespace vx {

// Hands the scalars to the sink block by block, in a fixed order. The names are string literals
// without their block, so they must stay unique across all blocks, and renaming a field does not
// rename it in the dump. A new field needs its own line here; the compiler does not notice a
// forgotten one.
void Game::describeState(FieldSink& out) const {
  // Integers are widened to 64 bits. A float passed here by mistake would still compile and lose
  // its fraction: 12.7 would be dumped as 12.
  auto i = [&out](const char* name, std::int64_t value) { out.integer(name, value); };
  auto f = [&out](const char* name, float value) { out.real(name, value); };
  // The sink receives a view of the field's own bytes, unescaped, so a sink that keeps the text
  // after the call must copy it.
  auto t = [&out](const char* name, const std::string& value) { out.text(name, value); };
  const FlightState& s = flight;

  // Written as a number, not as yes or no: the debriefing touches the speaker only when this is
  // exactly 1.
  i("soundOn", s.soundOn);
  i("skillLevel", s.skillLevel);
  f("rollSensitivity", s.rollSensitivity);
  i("stickX", s.stickX);
  i("stickY", s.stickY);
  f("rollRate", s.rollRate);
  f("pitchRate", s.pitchRate);
  f("rollAngle", s.rollAngle);
  i("horizonY", s.horizonY);
  f("horizonSlope", s.horizonSlope);
  i("pitchTickCount", s.pitchTickCount);
  i("horizonX1", s.horizonX1);
  i("horizonY1", s.horizonY1);
  i("horizonX2", s.horizonX2);
  i("horizonY2", s.horizonY2);
  i("prevHorizonX1", s.prevHorizonX1);
  i("prevHorizonY1", s.prevHorizonY1);
  i("prevHorizonX2", s.prevHorizonX2);
  i("prevHorizonY2", s.prevHorizonY2);
  i("turnDir", s.turnDir);
  i("climbSense", s.climbSense);
  i("throttlePos", s.throttlePos);
  i("throttleStep", s.throttleStep);
  i("engineToneDivisor", s.engineToneDivisor);
  i("rpmIndex", s.rpmIndex);
  i("engineTemp", s.engineTemp);
  i("fuelIndex", s.fuelIndex);
  i("airspeed", s.airspeed);
  i("vsiIndex", s.vsiIndex);
  i("headingIndex", s.headingIndex);
  i("headingDeg", s.headingDeg);
  i("altFineIndex", s.altFineIndex);
  i("altCoarseIndex", s.altCoarseIndex);
  i("altTenThousands", s.altTenThousands);
  i("gearUp", s.gearUp);
  i("onDeck", s.onDeck);
  // Codes 1 to 6 have a text in crashCauseText; any other value shows an empty cause.
  i("crashReason", s.crashReason);
  i("combatMode", s.combatMode);
  i("enemyHidden", s.enemyHidden);
  i("frameCount", s.frameCount);
  f("piValue", s.piValue);

  i("waitSeconds", shell.waitSeconds);
  i("waitCount", shell.waitCount);
  i("lastSecond", shell.lastSecond);
  t("answer", shell.answer);
  t("pilotName", shell.pilotName);
  t("pilotRank", shell.pilotRank);
  // Holds the flight's kills only once updatePilotRecord has run. With 95 on record and 6 shot
  // down, a dump before it shows 95 here and 6 in killCount, one after it shows 101 and 6.
  i("killRecord", shell.killRecord);
  i("recordFlag", shell.recordFlag);
  t("key", shell.key);

  i("stickLeftColour", stick.stickLeftColour);
  i("stickRightColour", stick.stickRightColour);
  i("stickTopColour", stick.stickTopColour);
  i("stickBottomColour", stick.stickBottomColour);

  // The engine's readings, such as rpmIndex, engineTemp and fuelIndex, come from the flight block
  // above; these are the fields EngineState holds itself.
  i("throttleColour", engine.throttleColour);
  i("rpmStep", engine.rpmStep);
  i("engineTempDir", engine.engineTempDir);
  i("engineTempColour", engine.engineTempColour);
  i("fuelStep", engine.fuelStep);
  i("clockPeriod", engine.clockPeriod);
  i("clockMinute", engine.clockMinute);
  i("lastClockMinute", engine.lastClockMinute);
  i("elapsedMinUnits", engine.elapsedMinUnits);
  i("elapsedMinTens", engine.elapsedMinTens);
  i("elapsedHours", engine.elapsedHours);

  i("airspeedPeriod", gauges.airspeedPeriod);
  i("airspeedRefreshCount", gauges.airspeedRefreshCount);
  i("vsiPeriod", gauges.vsiPeriod);
  i("vsiRefreshCount", gauges.vsiRefreshCount);
  i("headingPeriod", gauges.headingPeriod);
  i("headingRefreshCount", gauges.headingRefreshCount);
  // The one text among the gauges; headingIndex and headingDeg are dumped as numbers from the
  // flight block.
  t("headingText", gauges.headingText);

  i("altRefreshPeriod", altimeter.altRefreshPeriod);
  i("altRefreshCount", altimeter.altRefreshCount);

  i("adiX1", adi.adiX1);
  i("adiY1", adi.adiY1);
  i("adiX2", adi.adiX2);
  i("adiY2", adi.adiY2);
  i("adiOffsetX", adi.adiOffsetX);
  i("adiOffsetY", adi.adiOffsetY);
  i("adiSwap", adi.adiSwap);
  i("adiColourA", adi.adiColourA);
  i("adiColourB", adi.adiColourB);

  // The position and scale are reals, while the mark and step fields below are integers, so the
  // two helpers alternate here.
  f("mapX", map.mapX);
  f("mapY", map.mapY);
  i("mapMarkX", map.mapMarkX);
  i("mapMarkY", map.mapMarkY);
  f("mapScale", map.mapScale);
  i("mapStepX", map.mapStepX);
  i("mapStepY", map.mapStepY);
  i("mapRefreshPeriod", map.mapRefreshPeriod);
  i("mapRefreshCount", map.mapRefreshCount);
  t("mapSector", map.mapSector);
  i("mapZoom", map.mapZoom);

  i("combatTimer", combat.combatTimer);
  i("missileMode", combat.missileMode);
  i("targetLocked", combat.targetLocked);
  i("enemyX", combat.enemyX);
  i("enemyY", combat.enemyY);
  i("enemyOffsetX", combat.enemyOffsetX);
  i("enemyOffsetY", combat.enemyOffsetY);
  i("enemyJink", combat.enemyJink);
  i("enemyAttitude", combat.enemyAttitude);
  i("enemyDrawnX", combat.enemyDrawnX);
  i("enemyDrawnY", combat.enemyDrawnY);
  i("scopeMarkerX", combat.scopeMarkerX);
  i("scopeMarkerY", combat.scopeMarkerY);
  i("targetBoxShift", combat.targetBoxShift);

  i("gunRounds", weapons.gunRounds);
  i("leftSidewinders", weapons.leftSidewinders);
  i("rightSidewinders", weapons.rightSidewinders);
  // Kills of this flight alone: resetForFlight renews the weapons block, and the running total is
  // killRecord.
  i("killCount", weapons.killCount);

  // The tables, digit paths and screen blocks are not scalars and are left out, so two equal dumps
  // do not prove that those match.
  i("prevDx", carrier.prevDx);
}

}  // namespace vx
