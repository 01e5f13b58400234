#pragma once
// The drawn 3 x 5 digits of every panel readout: the one routine that shows a
// number in a readout, and the gun-rounds counter.

#include <string>
#include <string_view>

#include "game/digit_paths.h"
#include "game/panel.h"

namespace vx {

struct Game;
class Platform;

void setUpDigitPaths(Game& game);

// The last `width` digits of the magnitude, with leading zeros: -1 in four
// digits is "0001", 12345 is "2345".
std::string readoutDigits(int value, int width);

// The readout cleared by its fill.
void clearReadout(Platform& platform, const panel::Readout& readout);
// The digits ('0'..'9'; anything else is skipped) drawn as one path that
// starts on the pixel (x, y), over whatever is there.
void writeDigits(Game& game, int x, int y, std::string_view digits);
// The digits written from the readout's first pixel.
void writeReadout(Game& game, const panel::Readout& readout, std::string_view digits);
// Cleared, then written.
void showReadout(Game& game, const panel::Readout& readout, std::string_view digits);

// The count of gun rounds as it stands, in its four digits; it changes nothing
// but the readout.
void showGunRounds(Game& game);

}  // namespace vx
