/*
 * Tells when the game waits for the player, and types to it, from two sources: a screenshot
 * searched cell by cell for the cursor, and the recording's text searched line by line.
 * RunRecording keeps nothing but its folder and reads the newest recording again for every query,
 * so an answer is as fresh as the file. GameOnX joins the two and counts the questions it has
 * seen, which is how it tells a new cursor from the one before; each question must therefore get
 * exactly one reply before the next is awaited. A wait that runs out adds a test failure with the
 * recording's end and returns false.
 */
#include "tests/backends/sdl/game_on_x.h"

#include <algorithm>
#include <functional>
#include <regex>
#include <sstream>

#include "tests/support/file_text.h"

namespace vx::test {

namespace fs = std::filesystem;

namespace {

constexpr int kCell = 8;
constexpr int kRows = 25;
constexpr int kPictureHeight = kRows * kCell;

// The largest 4:3 area of a window of this size, centred: where the picture is.
Area pictureArea(int width, int height) {
  // Compared by multiplication to stay in whole numbers. A 1920 x 1080 window is wider than 4:3:
  // the picture is 1440 wide and starts at x = 240. A 640 x 600 one is taller: 480 high from y =
  // 60.
  if (width * 3 >= height * 4) {
    const int shown = height * 4 / 3;
    return {(width - shown) / 2, 0, shown, height};
  }
  const int shown = width * 3 / 4;
  return {0, (height - shown) / 2, width, shown};
}

// Looks at the cells of a `columns`-column grid of 8 x 8 picture pixels,
// each picture pixel in the middle of where it shows in the window.
class Grid {
 public:
  Grid(const Shot& shot, int columns)
      : shot_(shot), area_(pictureArea(shot.width, shot.height)), pictureWidth_(columns * kCell) {}

  Pixel at(int x, int y) const {
    // The middle of pixel x is (2x + 1) / 2 pixels along; multiplying before dividing keeps the
    // precision. With 640 picture pixels shown 1280 wide, x = 1 is read at 3 * 1280 / 1280 = 3.
    return shot_.at(area_.x + (2 * x + 1) * area_.width / (2 * pictureWidth_),
                    area_.y + (2 * y + 1) * area_.height / (2 * kPictureHeight));
  }
  // All of the cell in `colour`, or all of it but its two bottom pixel rows,
  // which are in `underline`.
  bool cellIs(int row, int column, Pixel colour, std::optional<Pixel> underline = std::nullopt) const {
    for (int y = 0; y < kCell; ++y)
      for (int x = 0; x < kCell; ++x)
        if (!(at(column * kCell + x, row * kCell + y) == (underline && y >= kCell - 2 ? *underline : colour)))
          return false;
    return true;
  }
  // A blank cell underlined in another colour.
  std::optional<Pixel> underlinedCellBlank(int row, int column) const {
    // The two colours come from the cell's own top and bottom left pixels, so the cursor is found
    // in whatever colours the screen has.
    const Pixel blank = at(column * kCell, row * kCell), line = at(column * kCell, row * kCell + kCell - 1);
    if (blank == line || !cellIs(row, column, blank, line)) return std::nullopt;
    return blank;
  }

 private:
  // Only a reference: the shot has to outlive the grid.
  const Shot& shot_;
  Area area_;
  int pictureWidth_;
};

int countLines(const std::string& text, const std::function<bool(const std::string&)>& counted) {
  int n = 0;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) n += counted(line) ? 1 : 0;
  return n;
}

// A bare "line" is an empty reply, just Enter.
bool isReply(const std::string& line) { return line == "line" || line.starts_with("line "); }

// The end of the recording, for a failure's message.
std::string tail(const std::string& text) {
  return text.size() <= 1500 ? text : "..." + text.substr(text.size() - 1500);
}

}  // namespace

bool showsLineCursor(const Shot& window) {
  // Below 320 x 200 even the 40-column picture has more pixels than the window, and cells can no
  // longer be told apart.
  if (window.width < 320 || window.height < kPictureHeight) return false;
  // Where the reply goes: the cell after it is blank too (a picture has
  // underlined-looking cells, never one followed by a blank one).
  for (const int columns : {80, 40}) {
    const Grid grid(window, columns);
    for (int row = 0; row < kRows; ++row)
      for (int column = 0; column < columns; ++column) {
        const auto blank = grid.underlinedCellBlank(row, column);
        if (blank && (column == 0 || !grid.underlinedCellBlank(row, column - 1)) &&
            (column + 1 == columns || grid.cellIs(row, column + 1, *blank)))
          return true;
      }
  }
  return false;
}

std::optional<fs::path> RunRecording::file() const {
  static const std::regex kName(R"(voranex-\d{8}-\d{6}\.rec)");
  std::optional<fs::path> newest;
  // With the error code, a folder that is not there gives no entries, and so no recording, instead
  // of an exception.
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder_, error))
    if (std::regex_match(entry.path().filename().string(), kName) && (!newest || entry.path() > *newest))
      newest = entry.path();
  return newest;
}

std::string RunRecording::text() const {
  const auto found = file();
  return found ? readFile(*found) : std::string();
}

int RunRecording::replies() const { return countLines(text(), isReply); }

int RunRecording::count(const std::string& wanted) const {
  return countLines(text(), [&](const std::string& line) { return line == wanted; });
}

bool RunRecording::checksAt(int passes) const {
  // The newline and the closing space pin the whole number: pass 12 does not match "check 120 ".
  return text().find("\ncheck " + std::to_string(passes) + " ") != std::string::npos;
}

bool RunRecording::onTheDeck() const {
  const std::string all = text();
  std::size_t afterReplies = 0;
  // Ends just past the newline before the last reply; 0 means there was none, and then no check
  // counts as the deck.
  for (std::size_t at = all.find("\nline"); at != std::string::npos; at = all.find("\nline", at + 1))
    afterReplies = at + 1;
  return afterReplies > 0 && all.find("\ncheck ", afterReplies) != std::string::npos;
}

bool GameOnX::press(const std::string& keys) const {
  const auto typed = session_.x("xdotool key " + keys);
  if (typed.status == 0) return true;
  ADD_FAILURE() << "xdotool key " << keys << ": " << typed.output;
  return false;
}

bool GameOnX::awaitQuestion() {
  const int before = answers_;
  const bool asked = within(kPatience, {recording_.folder()}, [&] {
    // The recording comes first: until the last reply is in it, the cursor on the screen may still
    // be the old question's.
    if (recording_.replies() < before) return false;
    const auto shot = session_.screenshot(window_);
    return shot && showsLineCursor(*shot);
  });
  if (!asked) {
    ADD_FAILURE() << "question " << before + 1 << " did not come; the recording ends:\n" << tail(recording_.text());
    return false;
  }
  ++answers_;
  return true;
}

bool GameOnX::reachTheDeck() {
  if (within(kPatience, {recording_.folder()}, [&] { return recording_.onTheDeck(); })) return true;
  ADD_FAILURE() << "the deck did not come; the recording ends:\n" << tail(recording_.text());
  return false;
}

bool GameOnX::openThrottle(int steps) {
  constexpr int kHandful = 10;
  // Keys read before this call do not count. For 25 steps the handfuls are 10, 10 and 5, waiting
  // for 10, 20 and 25 more.
  const int before = recording_.count("key 9");
  for (int typed = 0; typed < steps;) {
    const int handful = std::min(kHandful, steps - typed);
    std::string keys;
    for (int i = 0; i < handful; ++i) keys += " 9";
    if (!press(keys)) return false;
    typed += handful;
    if (!within(kPatience, {recording_.folder()}, [&] { return recording_.count("key 9") >= before + typed; })) {
      ADD_FAILURE() << "the game read " << recording_.count("key 9") - before << " of " << typed
                    << " throttle keys; the recording ends:\n"
                    << tail(recording_.text());
      return false;
    }
  }
  return true;
}

}  // namespace vx::test
