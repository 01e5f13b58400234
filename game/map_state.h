#pragma once
// Where the aircraft is on the map, how it is shown, and which sector.

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "platform/state_source.h"

namespace vx {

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

inline void describe(const MapState& s, FieldSink& out) {
  out.real("mapX", s.mapX);
  out.real("mapY", s.mapY);
  out.integer("mapMarkX", s.mapMarkX);
  out.integer("mapMarkY", s.mapMarkY);
  out.real("mapScale", s.mapScale);
  out.integer("mapStepX", s.mapStepX);
  out.integer("mapStepY", s.mapStepY);
  out.integer("mapRefreshPeriod", s.mapRefreshPeriod);
  out.integer("mapRefreshCount", s.mapRefreshCount);
  out.text("mapSector", s.mapSector);
  out.integer("mapZoom", s.mapZoom);
}

// What has been told about damaged or missing sector map files. It lasts for
// the whole run, not one flight: every redraw of a magnified sector reads its
// file again, and each problem of a file is told once.
struct SectorFileNotices {
  std::set<std::string> told;              // file, line and problem of each notice
  std::map<std::string, int> toldPerFile;  // how many notices each file has had
};

}  // namespace vx
