#pragma once
// `voranex --draw FILE --out OUT.bin`: platform drawing operations, one a line,
// on a cleared graphics screen; the result is written in the picture file
// format. Numbers may have fractions (rounded as the platform rounds them) and
// lie within -32767..32767; lines end in LF, CR LF or a lone CR.
//
//   pset X Y C                 line X1 Y1 X2 Y2 C [STYLE]   (STYLE hexadecimal)
//   box X1 Y1 X2 Y2 C          fillbox X1 Y1 X2 Y2 C
//   fill X Y FILL BORDER       arc X Y R C START END
//   path TEXT                  grab X1 Y1 X2 Y2             put X Y copy|xor
//
// Blank lines and lines starting with '#' are skipped.

#include <optional>
#include <string>
#include <string_view>

#include "machine/screen.h"

namespace vx {

struct DrawError {
  int lineNumber = 0;
  std::string message;
  std::string source;  // the faulty line, made printable and cut short
};

// Runs the operations on `screen`; the first faulty line stops the run.
std::optional<DrawError> runDrawScript(std::string_view text, Screen& screen);

}  // namespace vx
