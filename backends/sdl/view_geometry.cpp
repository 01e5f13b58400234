/*
 * Whole-number arithmetic that places the 4:3 picture in an output and tells how a source has to
 * be enlarged to fill that area.
 */
#include "backends/sdl/view_geometry.h"

#include <algorithm>

namespace vx {

namespace {
int ceilDiv(int a, int b) { return (a + b - 1) / b; }
}  // namespace

ViewRect pictureArea(int outputWidth, int outputHeight, PictureFit fit) {
  outputWidth = std::max(outputWidth, 0);
  outputHeight = std::max(outputHeight, 0);
  const int scale = std::min(outputWidth / kAreaUnitWidth, outputHeight / kAreaUnitHeight);
  int width = 0, height = 0;
  if (fit == PictureFit::WholeMultiples && scale >= 1) {
    width = kAreaUnitWidth * scale;
    height = kAreaUnitHeight * scale;
  } else if (outputWidth * 3 <= outputHeight * 4) {
    width = outputWidth;
    height = outputWidth * 3 / 4;
  } else {
    height = outputHeight;
    width = outputHeight * 4 / 3;
  }
  return {(outputWidth - width) / 2, (outputHeight - height) / 2, width, height};
}

int firstWindowScale(int usableWidth, int usableHeight) {
  const int scale = std::min(usableWidth * 9 / 10 / kAreaUnitWidth, usableHeight * 9 / 10 / kAreaUnitHeight);
  return std::max(scale, 1);
}

Enlargement enlargementFor(int sourceWidth, int sourceHeight, const ViewRect& area) {
  if (sourceWidth <= 0 || sourceHeight <= 0) return {};
  // Rounded up so that the enlargement reaches the area: 320 x 200 in 1440 x 1080 gives 5 across
  // and 6 down. An empty area still gives 1.
  return {std::max(1, ceilDiv(area.width, sourceWidth)), std::max(1, ceilDiv(area.height, sourceHeight))};
}

bool scalesExactly(int sourceWidth, int sourceHeight, const ViewRect& area) {
  return sourceWidth > 0 && sourceHeight > 0 && area.width >= sourceWidth && area.height >= sourceHeight &&
         area.width % sourceWidth == 0 && area.height % sourceHeight == 0;
}

}  // namespace vx
