// make_maps: the six sector map files from the description of the flying area.
//
//   make_maps FLYING_AREA OUTPUT_FOLDER
//
// Writes NW, NC, NE, SW, SC and SE into the folder. The whole-area map of the
// cockpit picture is drawn from the same description by make_picture.

#include <filesystem>
#include <iostream>
#include <string>

#include "platform/files.h"
#include "platform/output_files.h"
#include "tools/maps/flying_area.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_maps FLYING_AREA OUTPUT_FOLDER\n";
    return 2;
  }
  const std::string source = argv[1];
  const std::filesystem::path folder = argv[2];
  std::string problem;
  const auto text = vx::readWholeFile(source, &problem);
  if (!text) {
    std::cerr << "make_maps: " << source << " " << problem << "\n";
    return 1;
  }
  const auto parsed = vx::tools::parseFlyingArea(*text);
  if (const auto* error = std::get_if<vx::tools::AreaError>(&parsed)) {
    std::cerr << "make_maps: " << source << ":" << error->lineNumber << ": " << error->message << "\n";
    return 1;
  }
  const auto& area = std::get<vx::tools::FlyingArea>(parsed);
  for (const auto& sector : vx::tools::kSectors) {
    const auto fileText = vx::tools::sectorFileText(vx::tools::sectorSegments(area, sector));
    if (!vx::writeFileAtomically(folder / std::string(sector.name), fileText, &problem)) {
      std::cerr << "make_maps: " << problem << "\n";
      return 1;
    }
  }
  return 0;
}
