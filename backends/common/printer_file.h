#pragma once
// The printer of every backend: printer.txt in the output folder, one CR LF
// line a printed line, opened at the first. A headless run empties it (same
// script, same file); the window adds to what earlier runs printed. Once a
// line could not be written, nothing more is, and the reason stays.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/output_files.h"

namespace vx {

class PrinterFile {
 public:
  PrinterFile(const std::filesystem::path& outDirectory, OutputStart start)
      : file_(outDirectory / "printer.txt", start) {}

  // False when the line could not be printed: problem() says why.
  bool print(std::string_view line) { return file_.write(std::string(line) + "\r\n"); }
  std::optional<std::string> problem() const {
    if (!file_.problem()) return std::nullopt;
    return "the printer file " + *file_.problem();
  }

 private:
  OutputFile file_;
};

}  // namespace vx
