/*
 * Carries keystrokes from the key buffer to the game and text and pictures to the screen, giving
 * the backend control whenever line input finds no key. Line input works in layers: one function
 * takes single keys, the next edits and echoes the reply, and a last one decides whether the
 * finished reply stands or must be typed again. Picture loading goes from file search to bytes to
 * a decoded copy of display memory, and only a complete success reaches the screen.
 */
#include "platform/platform.h"

#include <cstdio>

#include "machine/picture_file.h"
#include "platform/files.h"
#include "platform/output_files.h"
#include "platform/time_of_day.h"

namespace vx {

namespace {
constexpr char kEnter = '\r';
constexpr char kBackspace = '\b';
constexpr char kEscape = '\x1B';

bool isBlank(char c) { return c == ' '; }

std::string_view trimBlanks(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The reply as line input gives it, or nothing when a comma outside quotes
// asks for it again.
std::optional<std::string> interpretReply(std::string_view typed) {
  const std::string_view reply = trimBlanks(typed);
  if (!reply.empty() && reply.front() == '"') {
    const auto closing = reply.find('"', 1);
    // An unclosed quote takes everything after it, commas and all: "A,B without its end gives A,B.
    if (closing == std::string_view::npos) return std::string(reply.substr(1));
    // Text after the closing quote is dropped unless it holds a comma: "AB"C gives AB, while
    // "AB",C is asked again.
    if (reply.substr(closing + 1).find(',') != std::string_view::npos) return std::nullopt;
    return std::string(reply.substr(1, closing - 1));
  }
  if (reply.find(',') != std::string_view::npos) return std::nullopt;
  return std::string(reply);
}
}  // namespace

Platform::Platform(Backend& backend, FileLocator files) : backend_(backend), files_(std::move(files)) {
  // Done in the body, when every member is already initialised, because the backend receives a
  // reference to this object here.
  backend_.attach(*this);
}

FileLock::Outcome Platform::keepForTheRun(std::string_view name) { return keeping_->keep(files_.forWriting(name)); }

std::string Platform::pollKey() {
  const auto key = keys_.take();
  if (!key) return {};
  backend_.keyRead(key->tag);
  backend_.keyTaken(key->character, false);
  return std::string(1, key->character);
}

// The flag stays true until the first yield of a reply, so the backend can tell the start of a
// wait from its continuation. Keys already buffered are taken without yielding.
char Platform::nextLineCharacter(bool& firstWait) {
  for (;;) {
    if (const auto key = keys_.take()) {
      backend_.keyRead(key->tag);
      backend_.keyTaken(key->character, true);
      return key->character;
    }
    yieldTo({YieldKind::LineWait, firstWait, 0});
    firstWait = false;
  }
}

std::string Platform::inputLine(std::string_view prompt) {
  for (;;) {
    screen_.printText(prompt, false);
    std::string typed;
    bool firstWait = true;
    for (;;) {
      const char c = nextLineCharacter(firstWait);
      if (c == kEnter) break;
      if (c == kBackspace) {
        // With nothing typed there is nothing to erase, so the prompt stays intact.
        if (!typed.empty()) {
          typed.pop_back();
          screen_.eraseLastCharacter();
        }
      } else if (c == kEscape) {
        // Escape throws away what has been typed of the reply.
        for (; !typed.empty(); typed.pop_back()) screen_.eraseLastCharacter();
      } else if (static_cast<unsigned char>(c) >= 0x20 && typed.size() < kMaxReplyLength) {
        // Characters past the limit are neither stored nor echoed, which keeps one character on
        // the screen for each one in the reply.
        typed.push_back(c);
        screen_.putCharacter(c);
      }
    }
    screen_.newLine();
    auto reply = interpretReply(typed);
    if (!reply) {
      screen_.printText("Redo from start", true);
      backend_.lineTaken();
      continue;
    }
    backend_.lineTaken();
    return std::move(*reply);
  }
}

std::string Platform::clockTime() const { return clockText(backend_.timeOfDayMs()); }

std::string clockText(std::int64_t ms) {
  ms = withinDay(ms);
  const auto seconds = static_cast<int>(ms / 1000);
  // Read again and again by the waits that watch the second turn: made by hand.
  std::string text = "00:00:00";
  // For 45296 seconds the parts are 12, 34 and 56; offsets 0, 3 and 6 below step over the colons.
  const int parts[] = {seconds / 3600, seconds / 60 % 60, seconds % 60};
  for (int i = 0; i < 3; ++i) {
    text[static_cast<std::size_t>(3 * i)] = static_cast<char>('0' + parts[i] / 10);
    text[static_cast<std::size_t>(3 * i + 1)] = static_cast<char>('0' + parts[i] % 10);
  }
  return text;
}

std::optional<std::string> Platform::loadScreenImage(std::string_view fileName) {
  std::string searched;
  const auto path = files_.find(fileName, FileSearch::DirectoryThenData, &searched);
  std::string problem;
  if (!path) {
    problem = "The picture " + std::string(fileName) + " was not found (looked in " + searched + ").";
  } else if (const auto bytes = readWholeFile(*path, &problem, 1u << 16)) {
    // Decoding goes into a copy, so a fault halfway through cannot leave a partly drawn screen.
    DisplayMemory loaded = screen_.memory();
    if (auto fault = decodePicture(*bytes, loaded)) {
      problem = "The picture " + path->string() + " " + *fault + ".";
    } else {
      screen_.memory() = loaded;
      return std::nullopt;
    }
  } else {
    problem = "The picture " + path->string() + " " + problem + ".";
  }
  backend_.reportProblem(problem);
  return problem;
}

void Platform::loadRequiredScreenImage(std::string_view fileName) {
  // A returned value is the problem text, so a true condition means failure.
  if (loadScreenImage(fileName)) throw RunEnded{kExitMissingFile};
}

void Platform::passEnd() {
  // Counted before the yield, so the backend sees a total that includes the pass just ended.
  ++passes_;
  yieldTo({YieldKind::PassEnd, false, 0});
}

void Platform::beginFlight() {
  ++flights_;
  passes_ = 0;
  backend_.flightBegun();
}

}  // namespace vx
