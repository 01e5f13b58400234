#include "shell/problem_text.h"

#include "platform/platform.h"
#include "platform/text_lines.h"

namespace vx {

void printWords(Platform& pf, std::string_view text) {
  bool first = true;
  for (const std::string_view word : splitWords(text)) {
    // The blank between words is its own piece: it never drags a word that
    // fits onto the next row.
    if (!first && pf.screen().cursorColumn() > 1) pf.printText(" ", false);
    pf.printText(word, false);
    first = false;
  }
  pf.printText("");
}

void showProblem(Platform& pf, std::string_view message) {
  pf.reportProblem(message);
  printWords(pf, message);
}

}  // namespace vx
