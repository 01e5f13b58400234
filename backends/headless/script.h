#pragma once
// The script of a headless run: one command a line, parsed whole before the
// run starts. Lines end in LF, CR LF or a lone CR. A line whose first
// non-blank character is '#' is a comment; TEXT is everything after the
// command word and one blank, kept exactly.
//
//   line TEXT        type TEXT and ENTER at the next line prompt
//   key K [COUNT]    type K (a character, SPACE, ENTER, ESC or BACKSPACE) at
//                    yields where the buffer is empty, COUNT times
//   keys TEXT        put all of TEXT into the type-ahead buffer at once
//   prompt           wait for the next line prompt
//   pass N           wait for N pass ends
//   wait N           wait for N yields of any kind
//   advance SECONDS  move the virtual clock on
//   dump NAME        write OUT/NAME.json, the game's state
//   shot NAME        write OUT/NAME.png, OUT/NAME.txt and OUT/NAME.bin
//   back             at the next yield, take the flight back ten seconds
//
// A recording (recording.h) is a script whose first command is `recording`;
// only there may stand the commands that say what a run took from outside
// and what state it reached: recording, pace, player, record, data, fields,
// clock, check, end and stop.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vx {

enum class CommandKind {
  Line,
  Key,
  Keys,
  Prompt,
  Pass,
  Wait,
  Advance,
  Dump,
  Shot,
  Back,
  // Recordings only.
  Recording,
  Pace,
  Player,
  Record,  // `record elsewhere`: another run kept the pilot record
  Data,
  Fields,
  Clock,
  Check,
  End,
  Stop,
};

// What a recording says of PLAYER.DAT at the start of its run.
enum class PlayerAtStart { Missing, File, Unreadable };

struct ScriptCommand {
  CommandKind kind = CommandKind::Wait;
  int lineNumber = 0;
  std::string source;             // the line as written, made printable and cut short, for messages
  std::string text;               // line, keys: the text; dump, shot: the name
  char key = 0;                   // key
  std::int64_t count = 0;         // key: repetitions; pass, wait: how many
  std::int64_t milliseconds = 0;  // advance; clock: the time of day
  // Recordings: recording (version), pace, data (size, -1 when missing),
  // check and end (passes of the run) in `count`; the hash of data, check and
  // end; player's bytes, data's name, check's and end's field digits in
  // `text`; fields' names in `words`.
  std::uint64_t hash = 0;
  PlayerAtStart player = PlayerAtStart::Missing;
  std::vector<std::string> words;
};

// Commands that act the moment they become current.
bool actsAtOnce(CommandKind kind);

struct ScriptError {
  int lineNumber = 0;
  std::string message;
  std::string source;  // the faulty line, made printable and cut short
};

using ParsedScript = std::variant<std::vector<ScriptCommand>, ScriptError>;

ParsedScript parseScript(std::string_view text);

// In a recording a count stays within what a run can take: a `key` types its
// keys at once for the program to read before its next yield, so no more than
// the type-ahead buffer holds; a `pass` or `wait` counts no more yields than a
// script's command may wait by default (--max-yields), about a second of a
// replay (a run that waits longer is written as several lines).
inline constexpr std::int64_t kMostRecordedKeys = 15;
inline constexpr std::int64_t kMostRecordedYields = 1'000'000;
// And all of a recording's yields together: more than any run takes (a
// window idles at a question or on the deck at about 100 yields a second, so
// this is more than eleven days of it, and about a second and a half of a
// replay), so that a file of a few kilobytes cannot keep a replay busy for
// hours.
inline constexpr std::int64_t kMostRecordedYieldsInAll = 100'000'000;

// Reads a script or a recording a command at a time from a point of its text
// on: parseScript reads a text whole with it, and a replay reads its
// recording with it as it goes, holding one command at a time.
class ScriptReader {
 public:
  // `text` from byte `at` on, where line `lineNumber` begins; `recording`
  // when the text is known to be a recording (else its first command tells).
  explicit ScriptReader(std::string_view text, std::size_t at = 0, int lineNumber = 1, bool recording = false);
  using Read = std::variant<std::monostate, ScriptCommand, ScriptError>;
  // The next command; nothing at the end of the text; or what is wrong with its line.
  Read next();
  // A reader that parses many lines to use few of them leaves the commands'
  // `source` empty: sourceOfLast() makes it when a message needs it.
  void leaveSourcesEmpty() { sources_ = false; }
  std::string sourceOfLast() const;
  // Where the next line begins, and its number.
  std::size_t at() const { return at_; }
  int lineNumber() const { return lineNumber_; }

 private:
  std::string_view text_;
  std::size_t at_;
  int lineNumber_;
  std::string_view last_;          // the line of the last command read
  std::optional<bool> recording_;  // known from the first command on
  bool sources_ = true;
};

// Bytes as a recording writes them: in double quotes, printable ASCII as it
// is, and \r, \n, \t, \", \\ and \xNN for the rest; and read back (nothing
// when the text is not such a quoted string).
std::string quoteBytes(std::string_view bytes);
std::optional<std::string> unquoteBytes(std::string_view quoted);

// The names `key` takes for the keys that are no printable character.
std::string keyName(char key);

}  // namespace vx
