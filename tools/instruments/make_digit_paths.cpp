// make_digit_paths: turns data/instruments/digit_paths.txt into kDigitPathTexts.
//
//   make_digit_paths OUTPUT.cpp DIGIT_PATHS
//
// Each path is walked here before it is accepted: its commands must be valid,
// what it draws must stay inside its 3 x 5 cell, and it must end at the start
// of the next cell, four columns to the right, so that joined paths draw a
// number.

#include <array>
#include <iostream>
#include <optional>
#include <string>

#include "tools/common/source_text.h"

namespace {

constexpr int kCellWidth = 3;
constexpr int kCellHeight = 5;
constexpr int kAdvance = 4;

struct Step {
  char command;
  int dx;
  int dy;
};
constexpr std::array<Step, 8> kSteps = {
    {{'U', 0, -1}, {'D', 0, 1}, {'L', -1, 0}, {'R', 1, 0}, {'E', 1, -1}, {'F', 1, 1}, {'G', -1, 1}, {'H', -1, -1}}};

std::optional<Step> stepFor(char command) {
  for (const Step& step : kSteps) {
    if (step.command == command) return step;
  }
  return std::nullopt;
}

// Walks the path from (0, 0); returns an empty text when it is sound, else what is wrong.
std::string checkPath(const std::string& path) {
  int x = 0;
  int y = 0;
  std::size_t i = 0;
  auto count = [&]() -> int {
    const std::size_t start = i;
    int value = 0;
    while (i < path.size() && path[i] >= '0' && path[i] <= '9' && value < 1000) {
      value = value * 10 + (path[i] - '0');
      ++i;
    }
    return i == start ? -1 : value;
  };
  while (i < path.size()) {
    const std::size_t at = i;
    const char command = path[i++];
    if (command == 'C') {
      const int colour = count();
      if (colour < 0 || colour > 3) return "C at " + std::to_string(at) + " needs a colour 0..3";
      continue;
    }
    const bool blank = command == 'B';
    const char move = blank ? (i < path.size() ? path[i++] : '\0') : command;
    const auto step = stepFor(move);
    if (!step) return "unknown command at " + std::to_string(at);
    const int steps = count();
    if (steps < 0) return "move at " + std::to_string(at) + " has no step count";
    for (int k = 0; k <= steps; ++k) {
      const int px = x + step->dx * k;
      const int py = y + step->dy * k;
      if (!blank && (px < 0 || px >= kCellWidth || py < 0 || py >= kCellHeight)) {
        return "move at " + std::to_string(at) + " draws outside the 3 x 5 cell";
      }
    }
    x += step->dx * steps;
    y += step->dy * steps;
  }
  if (x != kAdvance || y != 0) {
    return "ends at (" + std::to_string(x) + ", " + std::to_string(y) + ") from its start, not at the next cell (4, 0)";
  }
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_digit_paths OUTPUT.cpp DIGIT_PATHS\n";
    return 2;
  }
  try {
    using vx::tools::LineReader;
    const auto source = vx::tools::SourceText::load(argv[2]);
    std::array<std::string, 10> paths;
    int digit = 0;
    for (const auto& line : source.lines()) {
      LineReader reader(source, line);
      if (digit == 10) reader.fail("more than ten digits");
      const int given = reader.integer(0, 9, "digit");
      if (given != digit) reader.fail("expected the path of digit " + std::to_string(digit));
      const std::string path = reader.rest();
      if (path.empty()) reader.fail("no path");
      if (const std::string fault = checkPath(path); !fault.empty()) {
        reader.fail("the path of digit " + std::to_string(digit) + ": " + fault);
      }
      paths[static_cast<std::size_t>(digit++)] = path;
    }
    if (digit != 10) source.fail("only " + std::to_string(digit) + " digits given");

    std::string out =
        "// Generated at build time by make_digit_paths from data/instruments. Do not edit.\n\n"
        "#include \"instruments/digit_paths_data.h\"\n\n"
        "namespace vx {\n\n"
        "const std::array<std::string_view, 10> kDigitPathTexts{{\n";
    for (const auto& path : paths) out += "    \"" + path + "\",\n";
    out += "}};\n\n}  // namespace vx\n";
    vx::tools::writeGeneratedFile(argv[1], out);
  } catch (const std::exception& error) {
    std::cerr << "make_digit_paths: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
