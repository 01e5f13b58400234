#pragma once
// The navigation map: the aircraft's marker on the whole area or on one of six
// sectors, its magnification, and the sector map files.

namespace vx {

struct Game;

void updateMapPosition(Game& game);
void zoomMapIn(Game& game);
void zoomMapOut(Game& game);

// The marker has left the window on one side: the neighbouring sector, or a
// hold at the border of the flying area.
void crossWest(Game& game);
void crossEast(Game& game);
void crossNorth(Game& game);
void crossSouth(Game& game);

// The map window drawn anew for the current level and sector, without the marker.
void redrawMap(Game& game);

}  // namespace vx
