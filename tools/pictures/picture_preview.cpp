// picture_preview: a picture file as the player sees it, for looking at while
// the pictures are drawn: optionally a part of it, enlarged, and optionally
// with what the game draws over it.
//
//   picture_preview PICTURE OUT.png [overlays...] [--crop X1 Y1 X2 Y2 ZOOM]
//
// Overlays, applied in the order given:
//   --start          the instruments and the deck as the game first draws them
//   --canopy         the shattered canopy of a defeat
//   --splash BAND    one band (1..13) of the splash into the sea, or all
//   --sector FILE    a sector map file drawn into the cleared map window
//
// Without --crop the whole screen is shown at 4:3 (960 x 720); with it the
// rectangle is shown with each pixel 5 x ZOOM wide and 6 x ZOOM high.

#include <charconv>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backends/common/png_writer.h"
#include "instruments/digit_paths_data.h"
#include "instruments/instrument_tables_text.h"
#include "machine/display_memory.h"
#include "machine/picture_file.h"
#include "machine/screen.h"
#include "machine/screen_image.h"
#include "platform/files.h"
#include "tools/pictures/preview_png.h"
#include "video/video_tables.h"

namespace {

struct Row {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The rows of one stored segment table, read from its text lines.
std::vector<Row> tableRows(std::string_view name) {
  std::vector<std::string_view> lines;
  std::string_view text = vx::kInstrumentTablesText;
  while (!text.empty()) {
    const auto end = text.find("\r\n");
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 2);
  }
  std::size_t first = 0;
  for (const auto& table : vx::kInstrumentTables) {
    if (table.name != name) {
      first += static_cast<std::size_t>(table.rows);
      continue;
    }
    std::vector<Row> rows;
    for (std::size_t i = first; i < first + static_cast<std::size_t>(table.rows) && i < lines.size(); ++i) {
      int v[4] = {};
      std::size_t at = 0;
      const std::string_view line = lines[i];
      for (int& value : v) {
        while (at < line.size() && (line[at] == ' ' || line[at] == ',')) ++at;
        const auto [end, error] = std::from_chars(line.data() + at, line.data() + line.size(), value);
        at = static_cast<std::size_t>(end - line.data());
      }
      rows.push_back({v[0], v[1], v[2], v[3]});
    }
    return rows;
  }
  return {};
}

void drawRow(vx::Screen& screen, const std::vector<Row>& rows, int row, int colour) {
  const auto& r = rows.at(static_cast<std::size_t>(row - 1));
  screen.drawLine(r.x1, r.y1, r.x2, r.y2, colour);
}

// A line drawn only into the view through the canopy.
void viewLine(vx::Screen& screen, int x1, int y1, int x2, int y2, int colour) {
  vx::Screen scratch;
  scratch.drawLine(x1, y1, x2, y2, 3);
  for (int y = 16; y <= 175; ++y)
    for (int x = 0; x < vx::kScreenWidth; ++x)
      if (vx::pixelAt(scratch.memory(), x, y) == 3 && vx::cockpitMask[vx::displayOffset(x, y)] == vx::kMaskView)
        vx::putPixel(screen.memory(), x, y, colour);
}

void drawDigits(vx::Screen& screen, int x, int y, std::string_view digits) {
  std::string path;
  for (const char d : digits) path += vx::kDigitPathTexts[static_cast<std::size_t>(d - '0')];
  screen.setPixel(x, y, 1);
  screen.drawPath(path);
}

// What the start of a flight draws over the cockpit picture, up to the wait on
// the deck.
void drawStart(vx::Screen& screen) {
  screen.drawLine(103, 7, 103, 9, 1);
  screen.drawLine(104, 8, 104, 7, 0);
  const double pi2 = 6.2831853;
  screen.drawArc(248, 195, 12, 1, 0.7, 2.5);
  screen.drawArc(248, 192, 2, 3, 0.1, pi2);
  drawRow(screen, tableRows("fuelNeedleTable"), 2, 3);
  screen.drawArc(72, 195, 12, 1, 0.7, 2.5);
  screen.drawArc(72, 192, 2, 3, 0.1, pi2);
  drawRow(screen, tableRows("rpmNeedleTable"), 23, 3);
  drawRow(screen, tableRows("altLongNeedleTable"), 2, 3);
  drawRow(screen, tableRows("altShortNeedleTable"), 1, 3);
  drawRow(screen, tableRows("airspeedNeedleTable"), 1, 3);
  drawRow(screen, tableRows("headingNeedleTable"), 1, 3);
  screen.floodFill(197, 168, 0, 3);
  drawDigits(screen, 197, 168, "000");
  screen.floodFill(45, 191, 2, 3);
  screen.floodFill(52, 191, 2, 3);
  // The deck.
  viewLine(screen, 145, 85, 167, 85, 1);
  viewLine(screen, 159, 85, 107, 120, 1);
  viewLine(screen, 161, 85, 213, 120, 1);
  screen.setPixel(160, 85, 1);
  screen.drawPath("D1BD2D1BD2D2BD2D3BD3D4BD4D5BD5D1");
  viewLine(screen, 147, 85, 70, 104, 1);
  viewLine(screen, 167, 85, 319, 140, 1);
  viewLine(screen, 52, 95, 105, 95, 1);
  viewLine(screen, 196, 95, 319, 95, 1);
  screen.setPixel(16, 48, 1);
  screen.drawPath("D4R23L23D4R4U4D4R4D23U23R4U10R4D10L4R8D23U23R4U3D3");
  const int lines[][4] = {{20, 78, 20, 100},  {20, 78, 0, 80},  {20, 78, 52, 80},  {52, 80, 52, 96},
                          {52, 96, 20, 100},  {20, 100, 0, 96}, {52, 96, 70, 100}, {70, 100, 0, 114},
                          {70, 100, 70, 128}, {70, 128, 0, 160}};
  for (const auto& l : lines) screen.drawLine(l[0], l[1], l[2], l[3], 1);
  for (const auto& seed : {std::pair{40, 88}, {16, 88}, {40, 104}, {40, 120}})
    screen.floodFill(seed.first, seed.second, 0, 1);
}

std::optional<int> integer(std::string_view word) {
  int value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

constexpr int kSplashBandFirstRow[] = {1, 8, 14, 25, 35, 46, 55, 65, 75, 85, 95, 108, 116, 126};

bool drawSector(vx::Screen& screen, const std::string& file) {
  std::string problem;
  auto reader = vx::TextReader::fromBytes(vx::readWholeFile(file, &problem).value_or(""));
  const auto count = reader.readLine();
  if (!count) return false;
  screen.drawBox(157, 128, 220, 164, 3);
  screen.floodFill(189, 146, 0, 3);
  const auto segments = integer(*count);
  if (!segments || *segments < 0) return false;
  for (int i = 0; i < *segments; ++i) {
    const auto line = reader.readLine();
    if (!line) return false;
    int v[5] = {};
    std::size_t at = 0;
    for (int& value : v) {
      while (at < line->size() && ((*line)[at] == ' ' || (*line)[at] == ',')) ++at;
      const auto [end, error] = std::from_chars(line->data() + at, line->data() + line->size(), value);
      at = static_cast<std::size_t>(end - line->data());
    }
    screen.drawLine(v[0], v[1], v[2], v[3], v[4]);
  }
  return true;
}

bool writeCrop(const vx::Screen& screen, const std::string& out, const int crop[5], std::string* problem) {
  vx::ScreenImage plain;
  vx::renderScreen(screen, plain);
  const int w = crop[2] - crop[0] + 1, h = crop[3] - crop[1] + 1, sx = 5 * crop[4], sy = 6 * crop[4];
  vx::ScreenImage image;
  image.width = w * sx;
  image.height = h * sy;
  image.rgb.resize(static_cast<std::size_t>(image.width * image.height * 3));
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const int px = crop[0] + x / sx, py = crop[1] + y / sy;
      const auto from = static_cast<std::size_t>((py * plain.width + px) * 3);
      const auto to = static_cast<std::size_t>((y * image.width + x) * 3);
      for (std::size_t c = 0; c < 3; ++c) image.rgb[to + c] = plain.rgb[from + c];
    }
  return vx::writePng(out, image, problem);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: picture_preview PICTURE OUT.png [--start] [--canopy] [--splash BAND] [--sector FILE]"
                 " [--crop X1 Y1 X2 Y2 ZOOM]\n";
    return 2;
  }
  std::string problem;
  const auto bytes = vx::readWholeFile(argv[1], &problem);
  vx::Screen screen;
  if (!bytes) {
    std::cerr << "picture_preview: " << argv[1] << " " << problem << "\n";
    return 1;
  }
  if (const auto fault = vx::decodePicture(*bytes, screen.memory())) {
    std::cerr << "picture_preview: " << argv[1] << " " << *fault << "\n";
    return 1;
  }
  int crop[5] = {-1, 0, 0, 0, 1};
  for (int i = 3; i < argc; ++i) {
    const std::string word = argv[i];
    if (word == "--start") {
      drawStart(screen);
    } else if (word == "--canopy") {
      for (const Row& r : tableRows("canopyPicture")) screen.drawLine(r.x1, r.y1, r.x2, r.y2, 3);
    } else if (word == "--splash" && i + 1 < argc) {
      const std::string_view which = argv[++i];
      const auto band = integer(which);
      if (which != "all" && (!band || *band < 1 || *band > 13)) {
        std::cerr << "picture_preview: the splash bands are 1 to 13, or all\n";
        return 2;
      }
      const int first = band ? *band : 1, last = band ? *band : 13;
      const auto rows = tableRows("splashTable");
      for (int row = kSplashBandFirstRow[first - 1]; row < kSplashBandFirstRow[last]; ++row)
        drawRow(screen, rows, row, 1);
    } else if (word == "--sector" && i + 1 < argc) {
      if (!drawSector(screen, argv[++i])) {
        std::cerr << "picture_preview: " << argv[i] << " is not a sector map\n";
        return 1;
      }
    } else if (word == "--crop" && i + 5 < argc) {
      for (int k = 0; k < 5; ++k) crop[k] = integer(argv[++i]).value_or(-1);
      if (crop[0] < 0 || crop[1] < 0 || crop[2] < crop[0] || crop[3] < crop[1] || crop[2] >= vx::kScreenWidth ||
          crop[3] >= vx::kScreenHeight || crop[4] < 1 || crop[4] > 8) {
        std::cerr << "picture_preview: --crop takes X1 Y1 X2 Y2 on the screen and a zoom of 1 to 8\n";
        return 2;
      }
    } else {
      std::cerr << "picture_preview: unknown option " << word << "\n";
      return 2;
    }
  }
  const bool ok =
      crop[0] < 0 ? vx::tools::writePreviewPng(screen, argv[2], &problem) : writeCrop(screen, argv[2], crop, &problem);
  if (!ok) {
    std::cerr << "picture_preview: " << argv[2] << ": " << problem << "\n";
    return 1;
  }
  return 0;
}
