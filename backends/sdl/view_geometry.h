#pragma once
// Where the picture goes in the window. A period monitor showed the 320 x 200
// picture (and the 80-column text screen) on a 4:3 tube, so the picture takes
// a 4:3 area centred on black: the largest that fits, or, for those who want
// whole multiples, 320 x 240 scaled by the largest whole number that fits (an
// output smaller than 320 x 240 then gets the largest 4:3 area that fits).

namespace vx {

inline constexpr int kAreaUnitWidth = 320;
inline constexpr int kAreaUnitHeight = 240;

struct ViewRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const ViewRect&) const = default;
};

enum class PictureFit { Largest, WholeMultiples };

// The 4:3 picture area in an output of the given size in pixels.
ViewRect pictureArea(int outputWidth, int outputHeight, PictureFit fit = PictureFit::Largest);

// The whole-number scale of the first window: the largest that leaves a tenth
// of the usable desktop free, at least 1.
int firstWindowScale(int usableWidth, int usableHeight);

// How many times across and down the source is first enlarged by pixel
// repetition before it is smoothed down to the area: the least whole factors
// that reach the area. Smoothing then touches only the one row or column
// where two source pixels meet, so the picture stays sharp at any size.
struct Enlargement {
  int across = 1, down = 1;
  bool operator==(const Enlargement&) const = default;
};
Enlargement enlargementFor(int sourceWidth, int sourceHeight, const ViewRect& area);

// True when the area is a whole multiple of the source in both directions:
// plain pixel repetition then shows it exactly.
bool scalesExactly(int sourceWidth, int sourceHeight, const ViewRect& area);

}  // namespace vx
