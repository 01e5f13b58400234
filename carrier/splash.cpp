// The splash into the sea after a launch with too little throttle: the view
// sinks below the water line, the water rises over the canopy in bands, the
// bubbles climb, "SPLASH", and the flight is over.

#include <array>
#include <cstdint>

#include "carrier/carrier.h"
#include "carrier/carrier_pace.h"
#include "game/game.h"
#include "game/timed_wait.h"
#include "game/transfers.h"
#include "platform/platform.h"
#include "sound/speaker.h"
#include "video/direct_video.h"

namespace vx {

namespace {
constexpr int kErase = 0, kWater = 1;
constexpr int kLowestTone = 0;  // the divisor of the speaker's lowest tone
constexpr int kHorizonRow = 95;
constexpr int kSinkLastRow = 130;

// The last row of each of the thirteen bands of the splash picture.
constexpr std::array<int, 13> kBandEnds = {7, 13, 24, 34, 45, 54, 64, 74, 84, 94, 107, 115, 125};

struct BubbleColumn {
  int column, radius;
};
constexpr std::array<BubbleColumn, 3> kBubbleColumns = {{{180, 3}, {120, 2}, {140, 3}}};
constexpr int kBubblePasses = 4;
constexpr int kBubbleLowRow = 110, kBubbleHighRow = 20, kBubbleRise = 5;
constexpr float kBubbleStartAngle = 0.04f;

constexpr int kTextRow = 10, kTextColumn = 18;
constexpr std::int16_t kSplashWaitSeconds = 5;

void fullWidthViewLine(Game& game, int row, int colour) { viewLine(game.pf.displayMemory(), 0, row, 319, row, colour); }

// The rows first..last of the splash picture. The platform's lines cross the
// canopy frame too, so erasing a band blackens the frame where it went.
void drawBand(Game& game, int first, int last, int colour) {
  const auto& t = game.tables.splashTable;
  for (int row = first; row <= last; ++row) {
    const auto r = static_cast<std::size_t>(row);
    game.pf.drawLine(t.x1[r], t.y1[r], t.x2[r], t.y2[r], colour);
  }
}

// One bubble circle; the start angle leaves no visible gap.
void bubble(Game& game, int x, int y, int radius, int colour) {
  const float end = 2.0f * game.flight.piValue;
  game.pf.drawArc(x, y, radius, colour, static_cast<double>(kBubbleStartAngle), static_cast<double>(end));
}

// Four times the three columns of bubbles, each rising in a zigzag. The side
// of the last bubble carries over from column to column (and from flight
// state), so the first erase of a column may fall beside its first bubble.
void risingBubbles(Game& game) {
  std::int16_t& prevDx = game.carrier.prevDx;
  std::int16_t dx = 1;
  for (int pass = 0; pass < kBubblePasses; ++pass) {
    for (const BubbleColumn& c : kBubbleColumns) {
      for (int y = kBubbleLowRow; y >= kBubbleHighRow; y -= kBubbleRise) {
        bubble(game, c.column + prevDx, y + kBubbleRise, c.radius, kErase);
        bubble(game, c.column + dx, y, c.radius, kWater);
        shortPause(game);
        prevDx = dx;
        dx = static_cast<std::int16_t>(-dx);
      }
      bubble(game, c.column + prevDx, kBubbleHighRow, c.radius, kErase);
      dx = 1;
    }
  }
}
}  // namespace

void longPause(Game& game) { game.pf.frame(kSplashBandMs); }
void shortPause(Game& game) { game.pf.frame(kBubbleStepMs); }

void splashIntoSea(Game& game) {
  Platform& pf = game.pf;
  // The low tone goes on sounding into the debriefing.
  if (game.flight.soundOn == 1) speakerTone(pf, kLowestTone);
  fullWidthViewLine(game, kHorizonRow, kErase);
  // The water line slides down the view.
  for (int row = kHorizonRow + 1; row <= kSinkLastRow; ++row) {
    fullWidthViewLine(game, row - 1, kErase);
    fullWidthViewLine(game, row, kWater);
    pf.frame(kSinkRowMs);
  }
  fullWidthViewLine(game, kSinkLastRow, kErase);
  // The water rises over the canopy, band by band.
  int first = 1;
  for (const int last : kBandEnds) {
    drawBand(game, first, last, kWater);
    longPause(game);
    drawBand(game, first, last, kErase);
    first = last + 1;
  }
  risingBubbles(game);
  pf.setCursor(kTextRow, kTextColumn);
  pf.printText("SPLASH");
  timedWait(game, kSplashWaitSeconds);
  // The flight ends without a crash report; `crashReason` stays as it is.
  throw DebriefingTransfer{};
}

}  // namespace vx
