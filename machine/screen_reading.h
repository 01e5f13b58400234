#pragma once
// What can be read off the screen: the text it shows and its contents in the
// picture file format (for the shots of a scripted run and the tests).

#include <string>

#include "machine/screen.h"

namespace vx {

// One line per text row without trailing blanks: a cell shows the character
// whose glyph its 64 pixels match exactly in the text colours, a cell of
// background alone a blank, any other cell the byte 0x7F.
std::string screenText(const Screen& screen);

// The display contents in the picture file format: display memory in graphics
// mode, the 80 x 25 character and attribute pairs in text mode.
std::string screenPicture(const Screen& screen);

}  // namespace vx
