// picture_preview: a picture file as the player sees it, for looking at while
// the pictures are drawn: the whole screen, or a part of it enlarged.
//
//   picture_preview PICTURE OUT.png [--crop X1 Y1 X2 Y2 ZOOM]
//
// PICTURE is a picture file (data's INTRO. or COCKPIT.) or the display memory
// of a headless run's shot (NAME.bin, in the same format). What the game draws
// over a picture is seen through such a shot, drawn by the game itself: a
// script that answers the start questions and ends in "shot deck" gives the
// instruments and the deck as the start of a flight draws them.
//
// Without --crop the whole screen is shown at 4:3 (960 x 720); with it the
// rectangle is shown with each pixel 5 x ZOOM wide and 6 x ZOOM high.

#include <iostream>
#include <optional>
#include <string>

#include "backends/common/png_writer.h"
#include "machine/picture_file.h"
#include "machine/screen.h"
#include "machine/screen_image.h"
#include "platform/files.h"
#include "platform/text_lines.h"
#include "tools/pictures/preview_png.h"

namespace {

std::optional<int> integer(std::string_view word) {
  const auto value = vx::wholeInteger(word);
  if (!value || *value < -1 || *value > vx::kScreenWidth) return std::nullopt;
  return static_cast<int>(*value);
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
    std::cerr << "usage: picture_preview PICTURE OUT.png [--crop X1 Y1 X2 Y2 ZOOM]\n";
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
    if (word == "--crop" && i + 5 < argc) {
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
