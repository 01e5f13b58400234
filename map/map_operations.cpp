// The moving map marker and the magnified sectors come with their own issue;
// the main loop and the keys already call these operations, which do nothing yet.
#include "map/map.h"

namespace vx {

void updateMapPosition(Game&) {}
void zoomMapIn(Game&) {}
void zoomMapOut(Game&) {}

}  // namespace vx
