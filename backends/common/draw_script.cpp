/*
 * Runs a text of drawing operations against a screen, one line at a time. A line is split into
 * words; path and put have their own parsing, while the others are checked against a table of
 * argument counts, converted to numbers and dispatched by name. The first fault returns at once,
 * so what earlier lines drew stays on the screen. The grabbed block is carried from line to line
 * for later puts.
 */
#include "backends/common/draw_script.h"

#include <cmath>
#include <vector>

#include "machine/number_text.h"
#include "platform/text_lines.h"

namespace vx {

namespace {

// Numbers lie in the 16-bit range of the machine's coordinates; that keeps
// every operation short, whatever the file asks for.
constexpr double kLargestNumber = 32767.0;
constexpr std::size_t kWordExcerpt = 24;

// Empty for a word wholeDecimal refuses and for a value beyond 32767 either way; both ends
// themselves are accepted.
std::optional<double> number(std::string_view word) {
  const auto value = wholeDecimal(word);
  if (!value || std::fabs(*value) > kLargestNumber) return std::nullopt;
  return value;
}

struct Operation {
  std::string_view name;
  std::size_t arguments;  // numbers expected (path and put are handled apart)
};
constexpr Operation kOperations[] = {{"pset", 3}, {"line", 5}, {"box", 5}, {"fillbox", 5},
                                     {"fill", 4}, {"arc", 6},  {"grab", 4}};

}  // namespace

std::optional<DrawError> runDrawScript(std::string_view text, Screen& screen) {
  screen.setGraphicsMode();
  PixelBlock grabbed;
  bool haveBlock = false;
  const auto lines = splitLines(text);
  for (std::size_t index = 0; index < lines.size(); ++index) {
    const int lineNumber = static_cast<int>(index) + 1;
    const std::string_view line = lines[index];
    const auto words = splitWords(line);
    if (words.empty() || words[0].front() == '#') continue;
    const std::string_view op = words[0];
    auto fault = [&](const std::string& why) { return DrawError{lineNumber, why, printableExcerpt(line)}; };

    if (op == "path") {
      // The text is taken from the raw line, not from the words, so spaces inside it survive. In
      // "path U5 R5" start is 4, the separator, and the text begins at 5; a bare "path" passes an
      // empty text.
      const auto start = line.find("path") + 4;
      screen.drawPath(start < line.size() ? line.substr(start + 1) : std::string_view{});
      continue;
    }
    if (op == "put") {
      if (words.size() != 4 || (words[3] != "copy" && words[3] != "xor")) return fault("put takes X Y copy|xor");
      if (!haveBlock) return fault("put before any grab");
      const auto x = number(words[1]), y = number(words[2]);
      if (!x || !y) return fault("put takes numbers from -32767 to 32767 for X and Y");
      screen.putBlock(pixelCoordinate(*x), pixelCoordinate(*y), grabbed,
                      words[3] == "copy" ? PutMode::Copy : PutMode::Xor);
      continue;
    }
    const Operation* known = nullptr;
    for (const auto& candidate : kOperations)
      if (candidate.name == op) known = &candidate;
    if (known == nullptr) return fault("unknown operation " + printableExcerpt(op, kWordExcerpt));
    // Only line takes an optional last word: 5 numbers make 6 words with the name, and a style
    // makes 7.
    const bool styled = op == "line" && words.size() == known->arguments + 2;
    if (words.size() != known->arguments + 1 && !styled)
      return fault(std::string(op) + " takes " + std::to_string(known->arguments) + " numbers");
    std::vector<double> n;
    for (std::size_t i = 1; i <= known->arguments; ++i) {
      const auto value = number(words[i]);
      if (!value) return fault("not a number from -32767 to 32767: " + printableExcerpt(words[i], kWordExcerpt));
      n.push_back(*value);
    }
    // Coordinates and colours are rounded here; colours are then masked to 0..3, so 5 draws as 1.
    auto p = [&](std::size_t i) { return pixelCoordinate(n[i]); };
    if (op == "pset") {
      screen.setPixel(p(0), p(1), p(2) & 3);
    } else if (op == "line") {
      unsigned style = kSolidLine;
      if (styled) {
        const std::string_view word = words.back();
        // Parsed before anything is drawn, so a bad style leaves its line undrawn.
        const auto hex = wholeInteger(word, 16);
        if (!hex || *hex < 0 || *hex > 0xFFFF) return fault("the style must be a hexadecimal number up to FFFF");
        style = static_cast<unsigned>(*hex);
      }
      screen.drawLine(p(0), p(1), p(2), p(3), p(4) & 3, static_cast<std::uint16_t>(style));
    } else if (op == "box") {
      screen.drawBox(p(0), p(1), p(2), p(3), p(4) & 3);
    } else if (op == "fillbox") {
      screen.fillBox(p(0), p(1), p(2), p(3), p(4) & 3);
    } else if (op == "fill") {
      screen.floodFill(p(0), p(1), p(2) & 3, p(3) & 3);
    } else if (op == "arc") {
      // The two angles are passed as read, without the rounding the other numbers get.
      screen.drawArc(p(0), p(1), p(2), p(3) & 3, n[4], n[5]);
    } else if (op == "grab") {
      screen.grabBlock(p(0), p(1), p(2), p(3), grabbed);
      haveBlock = true;
    }
  }
  return std::nullopt;
}

}  // namespace vx
