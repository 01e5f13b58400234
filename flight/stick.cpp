#include "flight/stick.h"

#include "game/game.h"
#include "platform/platform.h"

namespace vx {

namespace {

// Travel of the two markers.
constexpr std::int16_t kStickLeftEnd = 147;
constexpr std::int16_t kStickRightEnd = 175;
constexpr std::int16_t kStickForwardEnd = 179;  // full dive
constexpr std::int16_t kStickBackEnd = 197;     // full climb

// An edge turns to the warning colour within four pixels of its end of travel.
constexpr std::int16_t kLeftWarning = 152;     // stickX below this
constexpr std::int16_t kRightWarning = 170;    // stickX above this
constexpr std::int16_t kForwardWarning = 183;  // stickY below this
constexpr std::int16_t kBackWarning = 193;     // stickY above this

constexpr std::int16_t kEdgeNormal = 1;
constexpr std::int16_t kEdgeWarning = 2;
constexpr std::int16_t kEdgeAtEnd = 3;
constexpr int kMarkerMiddle = 0;

// The side-to-side marker spans rows 173..176, the fore-and-aft one columns 159..163.
constexpr int kRollMarkerTop = 173;
constexpr int kRollMarkerBottom = 176;
constexpr int kPitchMarkerLeft = 159;
constexpr int kPitchMarkerRight = 163;

// A climb key needs this much airspeed to move the stick.
constexpr std::int16_t kClimbAirspeed = 10;

std::int16_t edgeColour(bool nearEnd) { return nearEnd ? kEdgeWarning : kEdgeNormal; }

void setRollEdges(Game& game) {
  game.stick.stickLeftColour = edgeColour(game.flight.stickX < kLeftWarning);
  game.stick.stickRightColour = edgeColour(game.flight.stickX > kRightWarning);
}

void setPitchEdges(Game& game) {
  game.stick.stickTopColour = edgeColour(game.flight.stickY < kForwardWarning);
  game.stick.stickBottomColour = edgeColour(game.flight.stickY > kBackWarning);
}

std::int16_t stepped(std::int16_t value, int by) { return static_cast<std::int16_t>(value + by); }

}  // namespace

void stickDive(Game& game) {
  FlightState& f = game.flight;
  if (f.stickY == kStickForwardEnd) return;
  f.pitchRate += -1.0f;
  f.stickY = stepped(f.stickY, -1);
  setPitchEdges(game);
  drawPitchMarker(game);
}

void stickClimb(Game& game) {
  FlightState& f = game.flight;
  // Key 2 also takes the aircraft off the deck, whatever happens next.
  if (f.onDeck == 1) f.onDeck = 0;
  if (f.airspeed < kClimbAirspeed) return;
  if (f.stickY == kStickBackEnd) return;
  f.pitchRate += 1.0f;
  f.stickY = stepped(f.stickY, 1);
  setPitchEdges(game);
  drawPitchMarker(game);
}

void stickLeft(Game& game) {
  FlightState& f = game.flight;
  if (f.stickX == kStickLeftEnd) return;
  f.rollRate += f.rollSensitivity;
  f.stickX = stepped(f.stickX, -1);
  setRollEdges(game);
  drawRollMarker(game);
}

void stickRight(Game& game) {
  FlightState& f = game.flight;
  if (f.stickX == kStickRightEnd) return;
  f.rollRate -= f.rollSensitivity;
  f.stickX = stepped(f.stickX, 1);
  setRollEdges(game);
  drawRollMarker(game);
}

// The marker is never erased: it moves a pixel a press, so its trailing edge
// covers the old middle, and the column it leaves keeps the last edge colour.
void drawRollMarker(Game& game) {
  const int x = game.flight.stickX;
  StickState& s = game.stick;
  if (x == kStickLeftEnd) s.stickLeftColour = kEdgeAtEnd;
  if (x == kStickRightEnd) s.stickRightColour = kEdgeAtEnd;
  Platform& pf = game.pf;
  pf.drawLine(x - 2, kRollMarkerTop, x - 2, kRollMarkerBottom, s.stickLeftColour);
  for (int column = x - 1; column <= x + 1; ++column) {
    pf.drawLine(column, kRollMarkerTop, column, kRollMarkerBottom, kMarkerMiddle);
  }
  pf.drawLine(x + 2, kRollMarkerTop, x + 2, kRollMarkerBottom, s.stickRightColour);
}

void drawPitchMarker(Game& game) {
  const int y = game.flight.stickY;
  StickState& s = game.stick;
  if (y == kStickForwardEnd) s.stickTopColour = kEdgeAtEnd;
  if (y == kStickBackEnd) s.stickBottomColour = kEdgeAtEnd;
  Platform& pf = game.pf;
  pf.drawLine(kPitchMarkerLeft, y - 2, kPitchMarkerRight, y - 2, s.stickTopColour);
  for (int row = y - 1; row <= y + 1; ++row) {
    pf.drawLine(kPitchMarkerLeft, row, kPitchMarkerRight, row, kMarkerMiddle);
  }
  pf.drawLine(kPitchMarkerLeft, y + 2, kPitchMarkerRight, y + 2, s.stickBottomColour);
}

}  // namespace vx
