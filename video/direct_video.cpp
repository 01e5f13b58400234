/*
 * Draws single lines into display memory through one of two windows, the view or the attitude
 * indicator's face. A line that passes its visibility test is planned against the window, and the
 * plan is walked into a sink that writes the bytes under the window's mask. With a memo, a
 * repeated line skips both planning and walking.
 */
#include "video/direct_video.h"

#include "machine/display_memory.h"
#include "machine/stroke_memo.h"
#include "video/line_plan.h"
#include "video/line_walk.h"
#include "video/line_windows.h"

namespace vx {

using namespace video_lines;

namespace {

// The line in `colour`, clipped to `window`.
void drawLine(DisplayMemory& memory, int x1, int y1, int x2, int y2, int colour, const Window& window) {
  MemoryWriter writer{memory.data(), colourPairOf(colour), window.allowed.data()};
  drawPlan(writer, planLine(x1, y1, x2, y2, window));
}

// The same, from its strokes when the memo has them; else walked, and its
// strokes kept when there is room for them.
void drawLine(DisplayMemory& memory, StrokeMemo& memo, int x1, int y1, int x2, int y2, int colour,
              const Window& window) {
  const unsigned colours = colourPairOf(colour);
  // The key holds the ends but neither colour nor window, so strokes kept from drawing a line also
  // serve to erase it in another colour.
  const StrokeMemo::Key key{x1, y1, x2, y2};
  if (memo.write(memory, key, colours)) return;
  const LinePlan plan = planLine(x1, y1, x2, y2, window);
  // Tested before recording starts, since the recorder puts its strokes straight into the memo's
  // own storage.
  if (plan.mostStrokes() > memo.capacity()) {
    MemoryWriter writer{memory.data(), colours, window.allowed.data()};
    return drawPlan(writer, plan);
  }
  StrokeRecorder recorder{memory.data(), colours, window.allowed.data(), memo.startRecording()};
  drawPlan(recorder, plan);
  // Only after the walk does next mark where the recorded strokes end.
  memo.keep(key, recorder.next);
}

}  // namespace

void viewLine(DisplayMemory& memory, int x1, int y1, int x2, int y2, int colour) {
  if (viewLineShows(x1, y1, x2, y2)) drawLine(memory, x1, y1, x2, y2, colour, kViewWindow);
}

void viewLine(DisplayMemory& memory, StrokeMemo& memo, int x1, int y1, int x2, int y2, int colour) {
  if (viewLineShows(x1, y1, x2, y2)) drawLine(memory, memo, x1, y1, x2, y2, colour, kViewWindow);
}

void adiLine(DisplayMemory& memory, StrokeMemo& memo, int x1, int y1, int x2, int y2, int colour) {
  if (adiLineShows(x1, y1, x2, y2)) drawLine(memory, memo, x1, y1, x2, y2, colour, kAdiWindow);
}
}  // namespace vx
