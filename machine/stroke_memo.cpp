/*
 * Replays recorded strokes from one array cut into equal slots, which are reused in turn. The
 * caller fills the slot from startRecording, then passes keep the end it reached; write finds the
 * line by its key.
 */
#include "machine/stroke_memo.h"

namespace vx {

StrokeMemo::StrokeMemo(std::size_t lines, std::size_t capacity)
    : capacity_(capacity), lines_(lines), strokes_(lines * capacity) {
  for (std::size_t i = 0; i < lines; ++i) lines_[i].first = i * capacity;
}

const StrokeMemo::Line* StrokeMemo::find(const Key& key) const {
  for (const Line& line : lines_)
    if (line.known && line.key == key) return &line;
  return nullptr;
}

bool StrokeMemo::write(DisplayMemory& memory, const Key& key, unsigned colours) const {
  const Line* line = find(key);
  if (line == nullptr) return false;
  const Stroke* stroke = strokes_.data() + line->first;
  for (const Stroke* end = stroke + line->count; stroke != end; ++stroke)
    writeStroke(memory.data(), stroke->offset, stroke->pixels, colours);
  return true;
}

Stroke* StrokeMemo::startRecording(std::size_t ahead) {
  // With `ahead` 1 this is the slot that becomes `next_` after one keep, so two recordings must be
  // kept in order.
  Line& line = lines_[(next_ + ahead) % lines_.size()];
  // Unmarked before it is overwritten, so find cannot match the old key to new strokes.
  line.known = false;
  return strokes_.data() + line.first;
}

void StrokeMemo::keep(const Key& key, const Stroke* end) {
  Line& line = lines_[next_];
  line.key = key;
  line.count = static_cast<std::size_t>(end - (strokes_.data() + line.first));
  line.known = true;
  next_ = (next_ + 1) % lines_.size();
}

void StrokeMemo::forget() {
  for (Line& line : lines_) line.known = false;
  next_ = 0;
}

}  // namespace vx
