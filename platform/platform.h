#pragma once
// The one seam between the game and the machine: screen, keyboard, clock,
// random numbers, speaker, printer and files. The game calls these operations
// and nothing else; the backend behind them is the real window or the scripted
// headless run.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "machine/key_buffer.h"
#include "machine/pixel_block.h"
#include "machine/random_source.h"
#include "machine/screen.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "platform/output_files.h"
#include "platform/record_keeping.h"
#include "platform/state_source.h"

namespace vx {

inline constexpr std::size_t kMaxReplyLength = 255;

// A time of day in milliseconds as the clock reads to the game: "hh:mm:ss".
std::string clockText(std::int64_t ms);

class Platform {
 public:
  Platform(Backend& backend, FileLocator files);
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  // Display.
  void setGraphicsMode() { screen_.setGraphicsMode(); }
  void setPalette(int background, int palette) { screen_.setPalette(background, palette); }
  void setTextMode(int columns) { screen_.setTextMode(columns); }
  void clearScreen() { screen_.clearScreen(); }
  void setCursor(int row, int column) { screen_.setCursor(row, column); }
  void printText(std::string_view text, bool newline = true) { screen_.printText(text, newline); }
  void setPixel(int x, int y, int colour) { screen_.setPixel(x, y, colour); }
  int readPixel(int x, int y) const { return screen_.readPixel(x, y); }
  void drawLine(int x1, int y1, int x2, int y2, int colour, std::uint16_t style = kSolidLine) {
    screen_.drawLine(x1, y1, x2, y2, colour, style);
  }
  void drawBox(int x1, int y1, int x2, int y2, int colour) { screen_.drawBox(x1, y1, x2, y2, colour); }
  void fillBox(int x1, int y1, int x2, int y2, int colour) { screen_.fillBox(x1, y1, x2, y2, colour); }
  void floodFill(int x, int y, int fill, int border) { screen_.floodFill(x, y, fill, border); }
  void drawArc(int cx, int cy, int radius, int colour, double start, double end) {
    screen_.drawArc(cx, cy, radius, colour, start, end);
  }
  void drawPath(std::string_view path) { screen_.drawPath(path); }
  void grabBlock(int x1, int y1, int x2, int y2, PixelBlock& into) const { screen_.grabBlock(x1, y1, x2, y2, into); }
  void putBlock(int x, int y, const PixelBlock& block, PutMode mode) { screen_.putBlock(x, y, block, mode); }
  // Loads a picture file as the screen. On a fault the screen is left as it was,
  // the problem is reported and returned.
  std::optional<std::string> loadScreenImage(std::string_view fileName);
  // The same for a picture the game cannot go on without: on a fault the
  // problem is reported and the program stops with exit status 1.
  void loadRequiredScreenImage(std::string_view fileName);
  // Display memory, for the direct-video drawing of the view.
  DisplayMemory& displayMemory() { return screen_.memory(); }

  // Keyboard.
  // The next buffered key as a one-character text, or an empty text.
  std::string pollKey();
  // Shows the prompt, echoes the reply up to ENTER and returns it without the
  // blanks around it (a reply in double quotes: the text between them). A comma
  // outside quotes prints "Redo from start" and asks again.
  std::string inputLine(std::string_view prompt);
  // Reads and throws away every key in the buffer.
  void discardKeys() {
    while (!pollKey().empty()) {}
  }
  KeyBuffer& keyBuffer() { return keys_; }

  // Clock and random numbers.
  std::string clockTime() const;  // "hh:mm:ss"
  void seedRandom(std::int16_t seed) { random_.seed(seed); }
  float randomUnit() { return random_.next(); }

  // Speaker and printer.
  // The speaker hardware; the game's sound routines (sound/speaker.h) write it.
  SpeakerPort& speaker() { return backend_.speakerPort(); }
  // One printed line; false, with the backend's reason in printerProblem(), when
  // the printer could not print it.
  bool printerLine(std::string_view line) {
    backend_.printerLine(line);
    return !backend_.printerProblem();
  }
  std::optional<std::string> printerProblem() const { return backend_.printerProblem(); }

  // Files.
  TextReader openTextFile(std::string_view name, FileSearch search = FileSearch::DirectoryThenData,
                          LargeFile large = LargeFile::Refused) const {
    return TextReader::open(files_, name, search, large);
  }
  TextWriter createTextFile(std::string_view name) const { return TextWriter(files_, name); }
  // Why the file could not be written now (nothing written to find out).
  std::optional<std::string> whyNotWritable(std::string_view name) const {
    return vx::whyNotWritable(files_.forWriting(name));
  }
  const FileLocator& files() const { return files_; }
  // Keeps a file of the current directory to this run, while the platform
  // lives: a lock beside the file (its links followed). HeldElsewhere when
  // another run keeps it; Unavailable when no lock can be made there (a
  // read-only folder, where the file cannot be written either).
  FileLock::Outcome keepForTheRun(std::string_view name);
  // The run keeps its record through `keeping`, which outlives this platform
  // (a run simulated again keeps what the run kept): the platform then takes
  // no lock of its own, and a move of the files moves no lock.
  void keepRecordThrough(RecordKeeping& keeping) { keeping_ = &keeping; }
  // Where the files are from now on: a run simulated again in a scratch
  // folder goes on in the player's. What the run keeps stays kept: it was
  // taken in the player's folder through the run's keeping.
  void relocateFiles(FileLocator files) { files_ = std::move(files); }
  void reportProblem(std::string_view message) { backend_.reportProblem(message); }

  // Yields (see backend.h).
  void passEnd();
  void deckPoll() { yieldTo({YieldKind::DeckPoll, false, 0}); }
  void waitTurn() { yieldTo({YieldKind::WaitTurn, false, 0}); }
  void frame(int durationMs) { yieldTo({YieldKind::Frame, false, durationMs, true}); }
  // A frame as long as the sound written ahead of it, at any pace.
  void soundFrame(int durationMs) { yieldTo({YieldKind::Frame, false, durationMs, false}); }

  // Bookkeeping that scripted runs report.
  void beginFlight();
  int flightsBegun() const { return flights_; }
  std::int64_t passesThisFlight() const { return passes_; }
  void setStateSource(const StateSource* source) { stateSource_ = source; }
  const StateSource* stateSource() const { return stateSource_; }

  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }

 private:
  void yieldTo(const YieldEvent& event) { backend_.yield(event); }
  char nextLineCharacter(bool& firstWait);

  Backend& backend_;
  FileLocator files_;
  RecordKeeping ownKeeping_;
  RecordKeeping* keeping_ = &ownKeeping_;
  Screen screen_;
  KeyBuffer keys_;
  RandomSource random_;
  const StateSource* stateSource_ = nullptr;
  int flights_ = 0;
  std::int64_t passes_ = 0;
};

}  // namespace vx
