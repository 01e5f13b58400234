#pragma once
// The strokes of the lines drawn tick after tick, kept so that a line drawn
// again or erased is written without walking it: the horizon's across the view
// (the line drawn and the one it replaces) and the attitude indicator's band
// (kept as two lines a band: this tick's and a few before).

#include "machine/stroke_memo.h"

namespace vx {

struct LineStrokes {
  StrokeMemo view{4, 512};
  StrokeMemo face{8, 256};

  void forget() {
    view.forget();
    face.forget();
  }
};

}  // namespace vx
