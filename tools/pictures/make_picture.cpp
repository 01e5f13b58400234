// make_picture: a full-screen picture file from its readable description.
//
//   make_picture DESCRIPTION OUTPUT [-I FOLDER]... [--png PREVIEW.png] [--script EXPANDED.txt]
//
// The description is expanded into the platform's drawing operations
// (tools/pictures/picture_description.h), which draw it on a cleared graphics
// screen; the screen is written in the picture file format. --png also writes a
// 4:3 preview of it, --script the expanded operations.

#include <iostream>
#include <string>
#include <vector>

#include "backends/common/draw_script.h"
#include "machine/picture_file.h"
#include "machine/screen.h"
#include "platform/files.h"
#include "platform/output_files.h"
#include "tools/pictures/picture_description.h"
#include "tools/pictures/preview_png.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  std::vector<std::string> plain;
  std::vector<fs::path> includeFolders;
  std::string png, script;
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    const bool hasValue = i + 1 < argc;
    if (word == "-I" && hasValue) {
      includeFolders.emplace_back(argv[++i]);
    } else if (word == "--png" && hasValue) {
      png = argv[++i];
    } else if (word == "--script" && hasValue) {
      script = argv[++i];
    } else {
      plain.push_back(word);
    }
  }
  if (plain.size() != 2) {
    std::cerr << "usage: make_picture DESCRIPTION OUTPUT [-I FOLDER]... [--png PREVIEW.png] [--script EXPANDED.txt]\n";
    return 2;
  }
  const auto expanded = vx::tools::expandDescription(plain[0], includeFolders);
  if (const auto* error = std::get_if<vx::tools::DescriptionError>(&expanded)) {
    std::cerr << "make_picture: " << error->where << ": " << error->message << "\n";
    return 1;
  }
  const auto& description = std::get<vx::tools::ExpandedDescription>(expanded);
  vx::Screen screen;
  if (const auto error = vx::runDrawScript(description.script, screen)) {
    const auto index = static_cast<std::size_t>(error->lineNumber - 1);
    const std::string where = index < description.origins.size() ? description.origins[index] : plain[0];
    std::cerr << "make_picture: " << where << ": " << error->message << "\n";
    return 1;
  }
  std::string problem;
  if (!script.empty() && !vx::writeFileAtomically(script, description.script, &problem)) {
    std::cerr << "make_picture: " << problem << "\n";
    return 1;
  }
  if (!png.empty() && !vx::tools::writePreviewPng(screen, png, &problem)) {
    std::cerr << "make_picture: " << png << ": " << problem << "\n";
    return 1;
  }
  if (!vx::writeFileAtomically(plain[1], vx::encodePicture(screen.memory()), &problem)) {
    std::cerr << "make_picture: " << problem << "\n";
    return 1;
  }
  return 0;
}
