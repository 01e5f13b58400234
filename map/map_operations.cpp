// The moving map marker and the magnified sectors are not built yet; the main
// loop and the keys already call these operations, which do nothing so far.
#include "map/map.h"

namespace vx {

void updateMapPosition(Game&) {}
void zoomMapIn(Game&) {}
void zoomMapOut(Game&) {}
void crossWest(Game&) {}
void crossEast(Game&) {}
void crossNorth(Game&) {}
void crossSouth(Game&) {}
void redrawMap(Game&) {}

}  // namespace vx
