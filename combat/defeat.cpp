// The defeat: the enemy's fire shatters the canopy, hole by hole; it stands
// for five seconds, then the flight ends in the debriefing.
#include <cstddef>

#include "combat/combat.h"
#include "combat/combat_pace.h"
#include "game/game.h"
#include "game/timed_wait.h"
#include "game/transfers.h"
#include "instruments/instrument_tables.h"
#include "platform/platform.h"

namespace vx {

namespace {

constexpr int kCrackColour = 3;
constexpr std::int16_t kStandsSeconds = 5;

// The first row of each bullet hole's group of segments in `canopyPicture`,
// and one past the last row.
constexpr int kHoleFirstRows[] = {1, 47, 84, 116, 168};

}  // namespace

void defeatByEnemy(Game& game) {
  Platform& pf = game.pf;
  const auto& canopy = game.tables.canopyPicture;
  static_assert(kHoleFirstRows[std::size(kHoleFirstRows) - 1] == decltype(InstrumentTables::canopyPicture)::kRows + 1);
  // Over everything, unmasked and without erasing first; the points of
  // single-point rows are drawn too. No sound is started.
  for (std::size_t hole = 0; hole + 1 < std::size(kHoleFirstRows); ++hole) {
    for (int row = kHoleFirstRows[hole]; row < kHoleFirstRows[hole + 1]; ++row) {
      drawTableRow(pf, canopy, row, kCrackColour);
    }
    pf.frame(kCanopyHoleFrameMs);
  }
  timedWait(game, kStandsSeconds);  // keys typed meanwhile stay in the buffer
  throw DebriefingTransfer{};
}

}  // namespace vx
