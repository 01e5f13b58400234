// The digit paths of the panel readouts and the routine that draws them.

#include "instruments/digits.h"

#include <cstdlib>
#include <string>

#include "game/game.h"
#include "instruments/digit_paths_data.h"
#include "platform/platform.h"

namespace vx {

// Needed after every resetForFlight, which empties the paths; without them writeDigits draws only
// its starting pixel.
void setUpDigitPaths(Game& game) {
  for (std::size_t digit = 0; digit < game.digitPaths.size(); ++digit)
    game.digitPaths[digit] = std::string(kDigitPathTexts[digit]);
}

std::string readoutDigits(int value, int width) {
  // Widened first, because the magnitude of the lowest int does not fit in an int.
  std::string digits = std::to_string(std::abs(static_cast<long long>(value)));
  const auto cells = static_cast<std::size_t>(width < 0 ? 0 : width);
  // Padding guarantees at least `cells` characters, so the subtraction below cannot wrap: 7 in
  // four cells gets three zeros, "0007". A width of 0 or less gives an empty string.
  if (digits.size() < cells) digits.insert(0, cells - digits.size(), '0');
  return digits.substr(digits.size() - cells);
}

void clearReadout(Platform& platform, const panel::Readout& readout) {
  platform.floodFill(readout.seedX, readout.seedY, 0, readout.border);
}

void writeDigits(Game& game, int x, int y, std::string_view digits) {
  // One path for all the digits: each ends where the next begins.
  std::string path;
  for (const char digit : digits)
    if (digit >= '0' && digit <= '9') path += game.digitPaths[static_cast<std::size_t>(digit - '0')];
  // Must come before the path, which holds no screen position and starts from this pixel.
  game.pf.setPixel(x, y, panel::kDigitColour);
  game.pf.drawPath(path);
}

void writeReadout(Game& game, const panel::Readout& readout, std::string_view digits) {
  writeDigits(game, readout.firstX, readout.firstY, digits);
}

void showReadout(Game& game, const panel::Readout& readout, std::string_view digits) {
  // Clearing comes first because writing draws over what is there, and the old digits would show
  // through.
  clearReadout(game.pf, readout);
  writeReadout(game, readout, digits);
}

void showGunRounds(Game& game) {
  showReadout(game, panel::kGunRounds, readoutDigits(game.weapons.gunRounds, panel::kGunRoundsDigits));
}

}  // namespace vx
