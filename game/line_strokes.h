#pragma once
// The strokes of the lines drawn tick after tick, kept so that a line drawn
// again or erased is written without walking it: the horizon's across the view
// (the line drawn and the one it replaces) and the attitude indicator's band
// (its four lines, and the four of the tick before).

#include "machine/stroke_memo.h"

namespace vx {

struct LineStrokes {
  StrokeMemo view{4, 512};
  StrokeMemo face{8, 128};

  void forget() {
    view.forget();
    face.forget();
  }
};

}  // namespace vx
