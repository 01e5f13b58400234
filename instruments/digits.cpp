// The digit paths of the panel readouts and the gun-rounds counter.

#include <cstdlib>
#include <string>

#include "game/game.h"
#include "instruments/digit_paths_data.h"
#include "instruments/digits.h"
#include "platform/platform.h"

namespace vx {

namespace {
constexpr int kGunRoundsFillX = 105, kGunRoundsFillY = 7;
constexpr int kGunRoundsX = 102, kGunRoundsY = 6;
constexpr int kReadoutBorder = 2;
constexpr int kGunRoundsDigits = 4;
constexpr int kRoundsPerBurst = 2;
}  // namespace

void setUpDigitPaths(Game& game) {
  for (std::size_t digit = 0; digit < game.digitPaths.size(); ++digit)
    game.digitPaths[digit] = std::string(kDigitPathTexts[digit]);
}

void showGunRounds(Game& game) {
  std::int16_t& rounds = game.weapons.gunRounds;
  if (rounds == 0) return;  // the readout and the count stay as they are
  Platform& pf = game.pf;
  pf.floodFill(kGunRoundsFillX, kGunRoundsFillY, 0, kReadoutBorder);
  // Wraps like the 16-bit counter it is; a burst never comes near the ends.
  rounds = static_cast<std::int16_t>(rounds - kRoundsPerBurst);

  // The magnitude with leading zeros, its last four digits: -1 shows 0001.
  std::string digits = std::to_string(std::abs(static_cast<int>(rounds)));
  if (digits.size() < kGunRoundsDigits) digits.insert(0, kGunRoundsDigits - digits.size(), '0');
  digits = digits.substr(digits.size() - kGunRoundsDigits);

  std::string path;
  for (const char digit : digits) path += game.digitPaths[static_cast<std::size_t>(digit - '0')];
  pf.setPixel(kGunRoundsX, kGunRoundsY, 1);
  pf.drawPath(path);
}

}  // namespace vx
