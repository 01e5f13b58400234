/*
 * Reads a description line by line, drops comments, and turns each line into operations of the
 * drawing language, written to one script. Lines whose first word is not handled here pass through
 * as they stand, so their mistakes show up when the script is run. For each script line the
 * "file:line" it came from is stored at the same position, which lets a later drawing error be
 * traced back to the description. Includes are expanded in place by recursion and share the letter
 * glyphs, so a glyph must be defined before the label that uses it. The first fault ends the whole
 * expansion.
 */
#include "tools/pictures/picture_description.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>
#include <string_view>

#include "instruments/digit_paths_data.h"
#include "machine/display_memory.h"
#include "machine/font.h"
#include "machine/number_text.h"
#include "platform/files.h"
#include "platform/text_lines.h"
#include "tools/maps/flying_area.h"
#include "video/video_tables.h"

namespace vx::tools {

namespace fs = std::filesystem;

namespace {

// The outermost file has depth 0 and an include is refused at depth 8, so at most nine files are
// nested. This is also what ends a file that includes itself.
constexpr int kMaxIncludeDepth = 8;
// Used to centre dial-label vertically: 5 / 2 = 2, so the label starts two rows above its point.
// The glyph operation does not hold letters to this height.
constexpr int kLetterHeight = 5;
// About 0.836 rows for each column: a radius of 20 columns spans 16.7 rows.
constexpr double kArcRowsPerColumn = 214.0 / 256.0;

// The attitude indicator's face lies within these pixels (with a margin).
constexpr int kFaceLeft = 100, kFaceRight = 151, kFaceTop = 126, kFaceBottom = 168;

// A label letter. Each row holds exactly `width` characters, '.' or 'X', which label() counts on
// when it indexes them.
struct LetterGlyph {
  int width = 0;
  std::vector<std::string> rows;
};

// The two lists run in step. The words are views into the line, so they are valid only while the
// file text read by expandFile is alive.
struct Words {
  std::vector<std::string_view> words;
  std::vector<std::size_t> starts;  // where each word begins in the line
};

// Blanks and tabs separate words, and runs of them count as one. The start positions are kept so
// that a label or text can be taken from the line itself, with its inner blanks intact.
Words splitWords(std::string_view line) {
  Words out;
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    const std::size_t start = at;
    while (at < line.size() && line[at] != ' ' && line[at] != '\t') ++at;
    // Blanks at the end of the line lead here with an empty word, which is not stored.
    if (at > start) {
      out.words.push_back(line.substr(start, at - start));
      out.starts.push_back(start);
    }
  }
  return out;
}

// The line without a comment: '#' at its start or after a blank.
std::string_view withoutComment(std::string_view line) {
  // A '#' inside a word stays, as in A#1, but a word of a label or text that begins with '#' is
  // cut off with all that follows.
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return line.substr(0, i);
  }
  return line;
}

// Numbers of the description: integers within +-10000, far enough beyond the
// screen for any drawing and small enough that no operation grows without end.
constexpr int kNumberLimit = 10000;

// The range is tested on the value as parsed, before it is narrowed to int.
std::optional<int> integer(std::string_view word) {
  const auto value = wholeInteger(word);
  if (!value || *value < -kNumberLimit || *value > kNumberLimit) return std::nullopt;
  return static_cast<int>(*value);
}

bool isColour(int value) { return value >= 0 && value <= 3; }

// One code covers four pixels side by side, which is why viewClear moves in steps of 4. The
// callers pass pixels on the screen.
int maskCode(int x, int y) { return cockpitMask[displayOffset(x, y)]; }

// Whether the indicator may draw pixel (x, y); nothing for pixels off the face.
std::optional<bool> facePixelDrawable(int x, int y) {
  // The special codes must be tested first, as they speak for all four pixels. In any other code
  // each pixel has its own two bits: 3 means drawable, while 0, 1 and 2 mean a pixel the mask
  // keeps.
  const int code = maskCode(x, y);
  if (code == kMaskView || code == kMaskFrame) return std::nullopt;
  if (code == kMaskFace) return true;
  if (code == kMaskSymbol) return false;
  return ((code >> pixelShift(x)) & 3) == 3;
}

// Holds the state of one expansion, shared by the outer file and its includes. expandFile must
// have succeeded before take() is called, and take() moves the result out.
class Expander {
 public:
  explicit Expander(std::vector<fs::path> includeFolders) : includeFolders_(std::move(includeFolders)) {}

  std::optional<DescriptionError> expandFile(const fs::path& file, int depth) {
    std::string problem;
    const auto text = readWholeFile(file, &problem);
    // A file that can't be read is reported by its own name without a line, even when an include
    // named it.
    if (!text) return DescriptionError{file.string(), problem};
    int lineNumber = 0;
    std::size_t at = 0;
    while (at < text->size()) {
      ++lineNumber;
      std::size_t end = text->find('\n', at);
      if (end == std::string::npos) end = text->size();
      std::string_view line = std::string_view(*text).substr(at, end - at);
      // Steps over the newline. A last line without one is still expanded, and a newline at the
      // very end makes no extra empty line.
      at = end + 1;
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      // Set before the line is expanded, because both fault() and emit() take their place from it.
      where_ = file.string() + ":" + std::to_string(lineNumber);
      if (auto error = expandLine(withoutComment(line), file, depth)) return error;
    }
    return std::nullopt;
  }

  ExpandedDescription take() { return std::move(out_); }

 private:
  // The one way into the script. It adds one line and one origin together, so script line n
  // belongs to origins[n - 1]; an operation must therefore hold no newline.
  void emit(const std::string& operation) {
    out_.script += operation;
    out_.script += '\n';
    out_.origins.push_back(where_);
  }

  DescriptionError fault(const std::string& message) const { return DescriptionError{where_, message}; }

  // The folder of the naming file comes first, then the include folders in their given order, and
  // the first regular file wins. An absolute name replaces the folder it is joined to, so it is
  // found as it stands.
  std::optional<fs::path> resolve(std::string_view name, const fs::path& from) const {
    std::vector<fs::path> places{from.parent_path()};
    places.insert(places.end(), includeFolders_.begin(), includeFolders_.end());
    for (const auto& place : places) {
      // With an error code the test does not throw: a place that can't be examined counts as not
      // having the file.
      std::error_code error;
      const fs::path candidate = place / std::string(name);
      if (fs::is_regular_file(candidate, error)) return candidate;
    }
    return std::nullopt;
  }

  // The integers of words[1..count], if they all are integers.
  static std::optional<std::vector<int>> numbers(const Words& w, std::size_t count) {
    // Extra words are allowed, since a text may follow the numbers. Operations that take nothing
    // more use `exactly`, or pass the count of all their words.
    if (w.words.size() < count + 1) return std::nullopt;
    std::vector<int> values;
    for (std::size_t i = 1; i <= count; ++i) {
      const auto value = integer(w.words[i]);
      if (!value) return std::nullopt;
      values.push_back(*value);
    }
    return values;
  }

  std::optional<DescriptionError> expandLine(std::string_view line, const fs::path& file, int depth) {
    const Words w = splitWords(line);
    if (w.words.empty()) return std::nullopt;
    const std::string_view op = w.words[0];
    // The line from the given word to its end, so blanks between words, and any at the end, belong
    // to the text.
    auto restFrom = [&](std::size_t word) {
      return word < w.words.size() ? line.substr(w.starts[word]) : std::string_view{};
    };
    auto exactly = [&](std::size_t count) -> std::optional<std::vector<int>> {
      if (w.words.size() != count + 1) return std::nullopt;
      return numbers(w, count);
    };

    if (op == "include" || op == "whole-map") {
      if (w.words.size() != 2) return fault(std::string(op) + " takes one file name");
      const auto path = resolve(w.words[1], file);
      if (!path) return fault(std::string(w.words[1]) + " was not found");
      if (op == "include") {
        if (depth >= kMaxIncludeDepth) return fault("includes nest deeper than " + std::to_string(kMaxIncludeDepth));
        // The nested expandFile moves where_ through the included lines, so the place of this
        // include is put back afterwards.
        const std::string saved = where_;
        if (auto error = expandFile(*path, depth + 1)) return error;
        where_ = saved;
        return std::nullopt;
      }
      return wholeMap(*path);
    }
    if (op == "glyph") {
      // One character means one byte, so a letter that UTF-8 writes in several bytes is refused.
      if (w.words.size() < 3 || w.words[1].size() != 1) return fault("glyph takes one character and its rows");
      LetterGlyph glyph;
      // The first row sets the width the others must match: "glyph T XXX .X. .X." gives width 3
      // and three rows.
      glyph.width = static_cast<int>(w.words[2].size());
      for (std::size_t i = 2; i < w.words.size(); ++i) {
        const std::string_view row = w.words[i];
        if (static_cast<int>(row.size()) != glyph.width || row.find_first_not_of(".X") != std::string_view::npos)
          return fault("glyph rows are of one width and hold only '.' and 'X'");
        // Copied, because the glyph outlives the text of an included file.
        glyph.rows.emplace_back(row);
      }
      // A later glyph for the same character replaces the earlier one, for the labels that follow.
      glyphs_[w.words[1][0]] = std::move(glyph);
      return std::nullopt;
    }
    if (op == "label" || op == "clabel") {
      const auto n = numbers(w, 3);
      if (!n || w.words.size() < 5 || !isColour((*n)[2])) return fault(std::string(op) + " takes X Y C and a text");
      return label((*n)[0], (*n)[1], (*n)[2], restFrom(4), op == "clabel");
    }
    if (op == "text") {
      const auto n = numbers(w, 4);
      if (!n || w.words.size() < 6 || !isColour((*n)[2])) return fault("text takes X Y C SCALE and a text");
      if ((*n)[3] < 1 || (*n)[3] > 8) return fault("the text scale is 1 to 8");
      fontText((*n)[0], (*n)[1], (*n)[2], (*n)[3], restFrom(5));
      return std::nullopt;
    }
    if (op == "digits") {
      if (w.words.size() != 4) return fault("digits takes X Y and a number");
      const auto x = integer(w.words[1]), y = integer(w.words[2]);
      const std::string_view number = w.words[3];
      // The number is handled as characters and not converted: leading zeros are drawn, a sign is
      // refused, and the limit of 10000 does not apply. The check also keeps the index into the
      // digit paths within 0 to 9.
      if (!x || !y || number.find_first_not_of("0123456789") != std::string_view::npos)
        return fault("digits takes X Y and a number");
      std::string path;
      for (const char digit : number) path += kDigitPathTexts[static_cast<std::size_t>(digit - '0')];
      // The pixel must come before the path, as it gives the place where the digits start.
      emit("pset " + std::to_string(*x) + " " + std::to_string(*y) + " 1");
      emit("path " + path);
      return std::nullopt;
    }
    if (op == "view-clear") {
      if (w.words.size() != 1) return fault("view-clear takes nothing");
      viewClear();
      return std::nullopt;
    }
    if (op == "view-edge") {
      // The count follows the words present, so any word that is not an integer is a fault. The
      // size is tested before element 0 is read, as the list may be empty.
      const auto n = numbers(w, w.words.size() - 1);
      if (!n || (n->size() != 5 && n->size() != 6) || !isColour((*n)[0]) || (n->size() == 6 && (*n)[5] < 1))
        return fault("view-edge takes C X1 Y1 X2 Y2 and maybe a distance of 1 or more");
      viewEdge((*n)[0], (*n)[1], (*n)[2], (*n)[3], (*n)[4], n->size() == 6 ? (*n)[5] : 1);
      return std::nullopt;
    }
    if (op == "adi-face") {
      const auto n = exactly(4);
      if (!n || !isColour((*n)[0]) || !isColour((*n)[1]) || !isColour((*n)[3]))
        return fault("adi-face takes SKY GROUND ROW MARK");
      adiFace((*n)[0], (*n)[1], (*n)[2], (*n)[3]);
      return std::nullopt;
    }
    if (op == "polygon") {
      const auto n = numbers(w, w.words.size() - 1);
      // A colour and X Y pairs make an odd count, and three corners need 1 + 6 = 7 numbers.
      if (!n || n->size() < 7 || n->size() % 2 == 0 || !isColour((*n)[0]))
        return fault("polygon takes C and three corners or more, X Y each");
      polygon(*n);
      return std::nullopt;
    }
    if (op == "dial-ticks") {
      const auto n = exactly(8);
      // A step of 0 or less would keep the loop in dialTicks from reaching its end.
      if (!n || (*n)[7] <= 0 || !isColour((*n)[4]))
        return fault("dial-ticks takes CX CY R1 R2 C FROM TO STEP (STEP above 0)");
      dialTicks(*n);
      return std::nullopt;
    }
    if (op == "dial-label") {
      const auto n = numbers(w, 5);
      if (!n || w.words.size() < 7 || !isColour((*n)[3])) return fault("dial-label takes CX CY R C ANGLE and a text");
      const auto [x, y] = dialPoint((*n)[0], (*n)[1], (*n)[2], (*n)[4]);
      return label(x, y - kLetterHeight / 2, (*n)[3], restFrom(6), true);
    }
    if (op == "disc") {
      const auto n = exactly(4);
      if (!n || (*n)[2] < 0 || !isColour((*n)[3])) return fault("disc takes CX CY R C");
      disc((*n)[0], (*n)[1], (*n)[2], (*n)[3]);
      return std::nullopt;
    }
    if (op == "dither") {
      const auto n = exactly(5);
      if (!n || !isColour((*n)[4])) return fault("dither takes X1 Y1 X2 Y2 C");
      dither((*n)[0], (*n)[1], (*n)[2], (*n)[3], (*n)[4]);
      return std::nullopt;
    }
    // An operation of the drawing language itself: checked when it is run.
    emit(std::string(line.substr(w.starts[0])));
    return std::nullopt;
  }

  // Faults carry the place of the whole-map line, with the map file and its own line in the
  // message. Every line drawn here has that same origin.
  std::optional<DescriptionError> wholeMap(const fs::path& path) {
    std::string problem;
    const auto text = readWholeFile(path, &problem);
    if (!text) return fault(path.string() + " " + problem);
    const auto parsed = parseFlyingArea(*text);
    if (const auto* error = std::get_if<AreaError>(&parsed))
      return fault(path.string() + ":" + std::to_string(error->lineNumber) + ": " + error->message);
    for (const MapSegment& s : wholeMapSegments(std::get<FlyingArea>(parsed))) {
      emit("line " + std::to_string(s.x1) + " " + std::to_string(s.y1) + " " + std::to_string(s.x2) + " " +
           std::to_string(s.y2) + " " + std::to_string(s.colour));
    }
    return std::nullopt;
  }

  void pset(int x, int y, int colour) {
    emit("pset " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(colour));
  }

  // Must advance as label() does: width + 1 for a letter, 2 for a blank, less the gap after the
  // last. Two letters of width 3 give 4 + 4 - 1 = 7; with a blank between them, 9. An empty text
  // gives 0.
  int labelWidth(std::string_view text) const {
    int width = 0;
    for (const char c : text) {
      const auto found = glyphs_.find(c);
      width += (c == ' ' || found == glyphs_.end()) ? 2 : found->second.width + 1;
    }
    return width > 0 ? width - 1 : 0;
  }

  std::optional<DescriptionError> label(int x, int y, int colour, std::string_view text, bool centred) {
    // All characters are checked before anything is drawn, so the lookup with at() below can't
    // fail.
    for (const char c : text) {
      if (c != ' ' && !glyphs_.contains(c)) return fault(std::string("no glyph for '") + c + "'");
    }
    // A width of 7 starts 3 columns left of x and ends 3 right of it; an even width of 6 covers x
    // - 3 to x + 2.
    int at = centred ? x - labelWidth(text) / 2 : x;
    for (const char c : text) {
      if (c == ' ') {
        at += 2;
        continue;
      }
      const LetterGlyph& glyph = glyphs_.at(c);
      for (std::size_t row = 0; row < glyph.rows.size(); ++row) {
        for (int column = 0; column < glyph.width; ++column) {
          if (glyph.rows[row][static_cast<std::size_t>(column)] == 'X')
            pset(at + column, y + static_cast<int>(row), colour);
        }
      }
      at += glyph.width + 1;
    }
    return std::nullopt;
  }

  void fontText(int x, int y, int colour, int scale, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      const vx::Glyph& glyph = glyphFor(text[i]);
      // Each character takes a cell of 8 x scale columns: at scale 3 from x = 10 the second one
      // starts at 34.
      const int left = x + static_cast<int>(i) * 8 * scale;
      for (int row = 0; row < 8; ++row) {
        for (int bit = 0; bit < 8; ++bit) {
          // The highest bit of a font row is its leftmost pixel.
          if (((glyph[static_cast<std::size_t>(row)] >> (7 - bit)) & 1) == 0) continue;
          const int px = left + bit * scale, py = y + row * scale;
          if (scale == 1) {
            pset(px, py, colour);
          } else {
            emit("fillbox " + std::to_string(px) + " " + std::to_string(py) + " " + std::to_string(px + scale - 1) +
                 " " + std::to_string(py + scale - 1) + " " + std::to_string(colour));
          }
        }
      }
    }
  }
  // Joins neighbouring view codes of a row into one box. The inner loop leaves x just past the
  // run, hence x - 1: three codes from column 40 end with x at 52 and clear 40 to 51.
  void viewClear() {
    for (int y = 0; y < kScreenHeight; ++y) {
      int x = 0;
      while (x < kScreenWidth) {
        if (maskCode(x, y) != kMaskView) {
          x += 4;
          continue;
        }
        const int start = x;
        while (x < kScreenWidth && maskCode(x, y) == kMaskView) x += 4;
        emit("fillbox " + std::to_string(start) + " " + std::to_string(y) + " " + std::to_string(x - 1) + " " +
             std::to_string(y) + " 0");
      }
    }
  }

  // Colour on the frame pixels that are `distance` steps (up, down, left or
  // right, over frame pixels) from the view.
  void viewEdge(int colour, int x1, int y1, int x2, int y2, int distance) {
    // Worked out for the whole screen, so the rectangle limits what is coloured but not the paths
    // counted. Unreachable pixels hold -1 and can't match, as the distance is at least 1.
    const auto steps = stepsFromView();
    for (int y = std::max(y1, 0); y <= std::min(y2, kScreenHeight - 1); ++y) {
      for (int x = std::max(x1, 0); x <= std::min(x2, kScreenWidth - 1); ++x) {
        if (steps[static_cast<std::size_t>(y * kScreenWidth + x)] == distance) pset(x, y, colour);
      }
    }
  }

  // For every pixel, the steps over frame pixels to the nearest view pixel
  // (0 for the view, -1 where no frame path leads).
  static std::vector<int> stepsFromView() {
    std::vector<int> steps(static_cast<std::size_t>(kScreenWidth * kScreenHeight), -1);
    // The pixels reached in the latest step. All view pixels start it together, so each count is
    // to the nearest of them.
    std::vector<std::pair<int, int>> wave;
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x)
        if (maskCode(x, y) == kMaskView) {
          steps[static_cast<std::size_t>(y * kScreenWidth + x)] = 0;
          wave.emplace_back(x, y);
        }
    for (int distance = 1; !wave.empty(); ++distance) {
      std::vector<std::pair<int, int>> next;
      for (const auto& [x, y] : wave) {
        for (const auto& [nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}) {
          // The screen test must come first, as the mask is looked up by position. Anything but a
          // frame pixel blocks the way.
          if (!onScreen(nx, ny) || maskCode(nx, ny) != kMaskFrame) continue;
          auto& s = steps[static_cast<std::size_t>(ny * kScreenWidth + nx)];
          // The first wave to arrive has the shortest path, so a set value stays. Each pixel
          // enters a wave at most once, which is why the loop ends.
          if (s != -1) continue;
          s = distance;
          next.emplace_back(nx, ny);
        }
      }
      wave = std::move(next);
    }
    return steps;
  }

  // A row of 126 or less makes every drawable pixel ground, and one of 169 or more makes them all
  // sky. Pixels off the face are left untouched.
  void adiFace(int sky, int ground, int horizonRow, int mark) {
    for (int y = kFaceTop; y <= kFaceBottom; ++y) {
      for (int x = kFaceLeft; x <= kFaceRight; ++x) {
        const auto drawable = facePixelDrawable(x, y);
        if (!drawable) continue;
        pset(x, y, *drawable ? (y < horizonRow ? sky : ground) : mark);
      }
    }
  }

  // Fills the polygon of corners n[1..] (X Y pairs, pixel centres) in colour
  // n[0]: every pixel inside, row by row; the bottom-most row of a corner is
  // left out, as the edges are taken half-open.
  void polygon(const std::vector<int>& n) {
    const int colour = n[0];
    std::vector<std::pair<double, double>> corners;
    for (std::size_t i = 1; i + 1 < n.size(); i += 2) corners.emplace_back(n[i], n[i + 1]);
    double top = corners[0].second, bottom = top;
    for (const auto& c : corners) {
      top = std::min(top, c.second);
      bottom = std::max(bottom, c.second);
    }
    for (int y = static_cast<int>(std::ceil(top)); y <= static_cast<int>(std::floor(bottom)); ++y) {
      const double cy = y;
      std::vector<double> crossings;
      for (std::size_t i = 0; i < corners.size(); ++i) {
        const auto& a = corners[i];
        // The modulo joins the last corner to the first, so the description need not repeat it.
        const auto& b = corners[(i + 1) % corners.size()];
        // An edge counts from its upper end up to but not including its lower end. A corner where
        // the outline passes on downwards thus counts once, crossings come in pairs, and a level
        // edge is skipped, which also keeps the division below from being by zero. For corners
        // (0,0), (4,0), (0,4), row 2 crosses at 0 and 2, and row 4 nowhere.
        if ((a.second <= cy && b.second > cy) || (b.second <= cy && a.second > cy)) {
          crossings.push_back(a.first + (cy - a.second) * (b.first - a.first) / (b.second - a.second));
        }
      }
      std::sort(crossings.begin(), crossings.end());
      // After sorting, the pixels between the 1st and 2nd crossing are inside, then between the
      // 3rd and 4th; an outline that crosses itself can leave gaps.
      for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
        const int x1 = static_cast<int>(std::ceil(crossings[i]));
        const int x2 = static_cast<int>(std::floor(crossings[i + 1]));
        // Crossings at 2.3 and 2.7 give x1 = 3 and x2 = 2: no pixel centre lies between them.
        if (x2 < x1) continue;
        emit("line " + std::to_string(x1) + " " + std::to_string(y) + " " + std::to_string(x2) + " " +
             std::to_string(y) + " " + std::to_string(colour));
      }
    }
  }

  // The point at `radius` columns from (cx, cy) on a dial, `degrees` clockwise
  // from straight up; rows are 5/6 as many as columns, as the screen's arcs.
  static std::pair<int, int> dialPoint(int cx, int cy, double radius, double degrees) {
    // Straight up is 0, so sine gives the column and cosine the row, subtracted because rows count
    // downwards. Radius 20 gives (cx, cy - 17) at 0 degrees and (cx + 20, cy) at 90.
    const double a = degrees * std::numbers::pi / 180.0;
    return {cx + static_cast<int>(roundHalfEven(radius * std::sin(a))),
            cy - static_cast<int>(roundHalfEven(radius * kArcRowsPerColumn * std::cos(a)))};
  }

  // Every pixel within the ellipse of `radius` columns (5/6 as many rows).
  void disc(int cx, int cy, int radius, int colour) {
    // Radius 0 would make ry zero and the division below meaningless, so it is a single pixel.
    if (radius == 0) {
      pset(cx, cy, colour);
      return;
    }
    const double ry = radius * kArcRowsPerColumn;
    for (int dy = -static_cast<int>(std::floor(ry)); dy <= static_cast<int>(std::floor(ry)); ++dy) {
      // From the ellipse equation: the share of the half width, squared, that is left at this row.
      // Radius 10 has ry = 8.36, so rows -8 to 8; row 0 reaches 10 columns to each side and row 8
      // reaches 3.
      const double t = 1.0 - (dy / ry) * (dy / ry);
      // The maximum guards the square root against a t that rounding has put just below zero.
      const int half = static_cast<int>(std::floor(radius * std::sqrt(std::max(t, 0.0)) + 0.5));
      emit("line " + std::to_string(cx - half) + " " + std::to_string(cy + dy) + " " + std::to_string(cx + half) + " " +
           std::to_string(cy + dy) + " " + std::to_string(colour));
    }
  }

  void dialTicks(const std::vector<int>& n) {
    const int cx = n[0], cy = n[1], r1 = n[2], r2 = n[3], colour = n[4];
    // TO is included when the steps meet it: 0 to 360 by 90 draws five marks, the last over the
    // first. FROM beyond TO draws none.
    for (int degrees = n[5]; degrees <= n[6]; degrees += n[7]) {
      const auto [x1, y1] = dialPoint(cx, cy, r1, degrees);
      const auto [x2, y2] = dialPoint(cx, cy, r2, degrees);
      emit("line " + std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x2) + " " +
           std::to_string(y2) + " " + std::to_string(colour));
    }
  }

  void dither(int x1, int y1, int x2, int y2, int colour) {
    for (int y = y1; y <= y2; ++y) {
      // Counted from y1 and not from the screen's top, so the first corner is drawn wherever the
      // rectangle lies. AAAA and 5555 are opposite alternating bit patterns for the line, and
      // taking turns they shift each row by one pixel.
      const bool startsDrawn = ((y - y1) % 2) == 0;
      emit("line " + std::to_string(x1) + " " + std::to_string(y) + " " + std::to_string(x2) + " " + std::to_string(y) +
           " " + std::to_string(colour) + (startsDrawn ? " AAAA" : " 5555"));
    }
  }

  // Searched in order, after the folder of the naming file.
  std::vector<fs::path> includeFolders_;
  // Not cleared between files, so letters from an included file serve the lines after the include.
  std::map<char, LetterGlyph> glyphs_;
  ExpandedDescription out_;
  // The "file:line" now being expanded, taken by both emit() and fault().
  std::string where_;
};

}  // namespace

// Gives either the whole script or the first fault; what was expanded before a fault is dropped.
std::variant<ExpandedDescription, DescriptionError> expandDescription(const fs::path& file,
                                                                      const std::vector<fs::path>& includeFolders) {
  Expander expander(includeFolders);
  if (auto error = expander.expandFile(file, 0)) return *error;
  return expander.take();
}

}  // namespace vx::tools
