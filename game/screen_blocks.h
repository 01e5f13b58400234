#pragma once
// The screen blocks made at start-up for putting back later.

#include "machine/pixel_block.h"

namespace vx {

struct ScreenBlocks {
  PixelBlock markerUnderBlock;
  PixelBlock markerBlock;
  PixelBlock scopeMarkerBlock;
  PixelBlock scopeUnderMarkerBlock;
  PixelBlock altimeterFaceBlock;
  PixelBlock airspeedFaceBlock;
  PixelBlock climbFaceBlock;
  PixelBlock headingFaceBlock;
  PixelBlock wholeMapBlock;
};

}  // namespace vx
