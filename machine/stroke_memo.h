#pragma once
// The strokes of a few lines drawn into display memory, kept to be written
// again: a stroke is a place in display memory and the pixels a line sets
// there. A line drawn again unchanged, or erased by drawing it once more in
// another colour, is then written from its strokes without being walked.
//
// What is kept depends on the lines' ends alone (the drawing that records the
// strokes decides them from the ends and fixed tables), never on the picture:
// a memo can change how fast a line is drawn, never what it draws. Its owner
// forgets it whenever the rest of its state is made anew.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "machine/display_memory.h"

namespace vx {

// The pixels of the two display bytes from `offset` that one stroke sets: those
// of the first in the low eight bits of `pixels`, of the next in the high ones.
// Display memory always holds the byte after a pixel's byte.
struct Stroke {
  std::uint16_t offset;
  std::uint16_t pixels;
};

// Sets `pixels` of the two bytes at `offset` to `colours`, keeps the others.
inline void writeStroke(std::uint8_t* memory, std::size_t offset, unsigned pixels, unsigned colours) {
  std::uint16_t pair;
  std::memcpy(&pair, memory + offset, sizeof pair);
  pair = static_cast<std::uint16_t>(pair ^ ((pair ^ colours) & pixels));
  std::memcpy(memory + offset, &pair, sizeof pair);
}

class StrokeMemo {
 public:
  // Room for `lines` lines of up to `capacity` strokes each, taken once.
  StrokeMemo(std::size_t lines, std::size_t capacity);

  // A line is known by its ends and a tag of the caller's (for drawings that
  // are not one plain line).
  struct Key {
    int x1, y1, x2, y2, tag = 0;
    bool operator==(const Key&) const = default;
  };

  // The line written from its strokes when they are kept (`colours`: its
  // colour in every pixel of two bytes); false when they are not.
  bool write(DisplayMemory& memory, const Key& key, unsigned colours) const;

  // The slot that the next line's strokes go into (or the one after it, for
  // two recorded at once), the oldest kept line given up for it: room for
  // `capacity()` strokes. `keep` marks what was recorded in the next slot.
  Stroke* startRecording(std::size_t ahead = 0);
  void keep(const Key& key, const Stroke* end);

  std::size_t capacity() const { return capacity_; }
  // Every line forgotten.
  void forget();

 private:
  struct Line {
    Key key{0, 0, 0, 0};
    bool known = false;
    std::size_t first = 0;  // its strokes in strokes_
    std::size_t count = 0;
  };
  std::size_t capacity_;
  std::vector<Line> lines_;
  std::vector<Stroke> strokes_;
  std::size_t next_ = 0;

  const Line* find(const Key& key) const;
};

}  // namespace vx
