#pragma once
// The readable description of a full-screen picture, expanded into the drawing
// operations of `voranex --draw` (backends/common/draw_script.h), which then
// draw it with the platform's own operations.
//
// A description holds those operations, one a line, and these as well:
//
//   include FILE               the lines of another description, here
//   glyph CHAR ROW ROW ...     a letter for labels: rows of '.' and 'X', all of
//                              one width
//   label X Y C TEXT           TEXT in those letters, top-left corner at (X, Y),
//                              one blank column between letters, two for a blank
//   clabel X Y C TEXT          the same, centred on column X
//   text X Y C SCALE TEXT      TEXT in the 8 x 8 font of the text screen, each
//                              font pixel a SCALE x SCALE square of colour C
//   digits X Y NUMBER          a panel readout drawn as the game draws one: a
//                              colour-1 pixel at (X, Y), then the digit paths
//   view-clear                 colour 0 on every pixel of the view through the
//                              canopy, as the cockpit mask gives it
//   view-edge C X1 Y1 X2 Y2 [D]
//                              colour C on the frame pixels within the rectangle
//                              that lie D steps (1 if not given: beside it) from
//                              the view, counting up, down, left and right
//   adi-face SKY GROUND ROW MARK
//                              the attitude indicator's face from the mask: the
//                              pixels its horizon may draw in SKY above row ROW
//                              and GROUND from it down, the pixels the mask
//                              keeps (rim, index and wing marks, the aircraft
//                              symbol) in MARK
//   polygon C X1 Y1 X2 Y2 X3 Y3 ...
//                              the polygon with those corners filled in colour C
//   disc CX CY R C             a filled round of radius R columns (rows 5/6 of
//                              it, as in arcs) in colour C
//   dial-ticks CX CY R1 R2 C FROM TO STEP
//                              marks of a round gauge centred at (CX, CY): a line
//                              from radius R1 to R2 every STEP degrees from FROM
//                              to TO, clockwise from straight up; radii count
//                              columns, and rows are 5/6 of them, as in arcs
//   dial-label CX CY R C ANGLE TEXT
//                              a label centred at radius R, ANGLE degrees
//   dither X1 Y1 X2 Y2 C       colour C on every other pixel of the rectangle,
//                              a checkerboard whose pixel (X1, Y1) is drawn
//   whole-map FILE             the whole-area map from the description of the
//                              flying area (tools/maps/flying_area.h)
//
// Their numbers are integers from -10000 to 10000, their colours 0 to 3.
// Files are looked for beside the description that names them, then in the
// include folders. '#' at the start of a line or after a blank begins a comment.

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace vx::tools {

struct ExpandedDescription {
  std::string script;                // operations of the drawing language
  std::vector<std::string> origins;  // "file:line" of each script line
};

struct DescriptionError {
  std::string where;  // "file:line", or the file alone
  std::string message;
};

std::variant<ExpandedDescription, DescriptionError> expandDescription(
    const std::filesystem::path& file, const std::vector<std::filesystem::path>& includeFolders = {});

}  // namespace vx::tools
