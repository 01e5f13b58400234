#pragma once
// Screenshots of a scripted run: NAME.png (the screen in its colours),
// NAME.txt (the text that can be read off it) and NAME.bin (display memory in
// the picture file format).

#include <filesystem>
#include <string>

#include "platform/screen.h"

namespace vx {

// One line per text row without trailing blanks: a cell shows the character
// whose glyph its 64 pixels match exactly in the text colours, a cell of
// background alone a blank, any other cell the byte 0x7F.
std::string screenText(const Screen& screen);

// The display contents in the picture file format: display memory in graphics
// mode, the 80 x 25 character and attribute pairs in text mode.
std::string screenPicture(const Screen& screen);

void writeScreenShot(const Screen& screen, const std::filesystem::path& outDirectory, const std::string& name);

}  // namespace vx
