#pragma once
// The navigation map: the aircraft's marker on the whole area or on one of six
// sectors, its magnification, and the sector map files.

#include <cstdint>
#include <string>

namespace vx {

struct Game;

struct MapState {
  float mapX = 161.0f;
  float mapY = 155.0f;
  std::int16_t mapMarkX = 161;
  std::int16_t mapMarkY = 155;
  float mapScale = 0.005f;
  std::int16_t mapStepX = 0;
  std::int16_t mapStepY = 0;
  std::int16_t mapRefreshPeriod = 5;
  std::int16_t mapRefreshCount = 0;
  std::string mapSector;
  std::int16_t mapZoom = 1;
};

void updateMapPosition(Game& game);
void zoomMapIn(Game& game);
void zoomMapOut(Game& game);

}  // namespace vx
