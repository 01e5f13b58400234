#include "machine/stroke_memo.h"

namespace vx {

StrokeMemo::StrokeMemo(std::size_t lines, std::size_t capacity)
    : capacity_(capacity), lines_(lines), strokes_(lines * capacity) {
  for (std::size_t i = 0; i < lines; ++i) lines_[i].first = i * capacity;
}

bool StrokeMemo::write(DisplayMemory& memory, int x1, int y1, int x2, int y2, unsigned colours) const {
  for (const Line& line : lines_) {
    if (!line.known || line.x1 != x1 || line.y1 != y1 || line.x2 != x2 || line.y2 != y2) continue;
    const Stroke* stroke = strokes_.data() + line.first;
    for (const Stroke* end = stroke + line.count; stroke != end; ++stroke)
      writeStroke(memory.data(), stroke->offset, stroke->pixels, colours);
    return true;
  }
  return false;
}

Stroke* StrokeMemo::startRecording() {
  Line& line = lines_[next_];
  line.known = false;
  return strokes_.data() + line.first;
}

void StrokeMemo::keep(int x1, int y1, int x2, int y2, const Stroke* end) {
  Line& line = lines_[next_];
  line.x1 = x1;
  line.y1 = y1;
  line.x2 = x2;
  line.y2 = y2;
  line.count = static_cast<std::size_t>(end - (strokes_.data() + line.first));
  line.known = true;
  next_ = (next_ + 1) % lines_.size();
}

void StrokeMemo::forget() {
  for (Line& line : lines_) line.known = false;
  next_ = 0;
}

}  // namespace vx
