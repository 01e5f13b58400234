#pragma once
// A screenshot at a 4:3 size in whole pixels: every pixel of the picture
// takes the colour of the screen's pixel under its centre, so no colour is
// blended and the edges stay as sharp as the screen's (at 1280 x 960 a
// 320 x 200 pixel is 4 pixels across and 4 or 5 down).

#include "machine/screen_image.h"

namespace vx {

void scaleToSize(const ScreenImage& from, int width, int height, ScreenImage& to);

}  // namespace vx
