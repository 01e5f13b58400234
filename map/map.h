#pragma once
// The navigation map: the aircraft's marker on the whole area or on one of six
// sectors, its magnification, and the sector map files.

namespace vx {

struct Game;

void updateMapPosition(Game& game);
void zoomMapIn(Game& game);
void zoomMapOut(Game& game);

// A marker that has left the window is settled: on each side it has passed,
// into the neighbouring sector, or held back at the border of the flying area.
// Each side's test reads the marker as the crossing before it left it.
void settlePendingCrossing(Game& game);

// The map window drawn anew for the current level and sector, without the marker.
void redrawMap(Game& game);

}  // namespace vx
