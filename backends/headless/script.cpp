/*
 * Turns the text of a script or a recording into commands, and converts bytes and keys to and from
 * their written form. ScriptReader::next takes a line, gives its first word to parseCommand, which
 * hands words it does not know to parseRecordingCommand, and then checks that the command may
 * stand in this kind of text. The kind is settled once, by the constructor or the first command,
 * and kept in recording_. The two parse functions return a problem, or nothing on success; the
 * value helpers return nothing on failure. The reader holds views into the text, which must
 * outlive it.
 */
#include "backends/headless/script.h"

#include "platform/text_lines.h"

#include <cctype>
#include <cmath>
#include <optional>

namespace vx {

namespace {

// A word quoted in a message is cut shorter than the line shown beside it.
constexpr std::size_t kWordExcerpt = 24;

struct KeyName {
  std::string_view name;
  char key;
};
// Read in both directions: parseCommand looks a name up to get its byte, keyName looks a byte up
// to get its name. A blank needs a name because the arguments are split into words.
constexpr KeyName kKeyNames[] = {{"SPACE", ' '}, {"ENTER", '\r'}, {"ESC", '\x1B'}, {"BACKSPACE", '\b'}, {"TAB", '\t'}};

std::optional<std::int64_t> wholeNumber(std::string_view word) {
  const auto value = wholeInteger(word);
  if (!value || *value < 0) return std::nullopt;
  return value;
}

// The name becomes part of a file name, so a path separator is refused, and so are "." and "..",
// which the character test alone would let through.
bool safeName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (const char c : name) {
    const bool ok = std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.';
    if (!ok) return false;
  }
  return true;
}

// Two hexadecimal digits, or sixteen: a byte, or a 64-bit hash.
std::optional<std::uint64_t> hexDigits(std::string_view word) {
  // Any even length from 2 to 16 passes; callers that need one exact length check it themselves.
  // The test of the first character keeps a sign from reaching wholeInteger.
  if (word.empty() || word.size() % 2 != 0 || word.size() > 16 || !std::isxdigit(static_cast<unsigned char>(word[0])))
    return std::nullopt;
  std::uint64_t value = 0;
  // Eight digits at a time, since a 64-bit hash with its top bit set does not fit the signed value
  // that wholeInteger yields. For "ffffffff00000001" the first part gives 0xffffffff, which is
  // then shifted up 32 bits to make room for the 1.
  for (std::size_t at = 0; at < word.size(); at += 8) {
    const std::string_view part = word.substr(at, 8);
    const auto digits = wholeInteger(part, 16);
    if (!digits || !std::isxdigit(static_cast<unsigned char>(part[0]))) return std::nullopt;
    value = (value << (4 * part.size())) | static_cast<std::uint64_t>(*digits);
  }
  return value;
}

std::optional<std::uint64_t> hexHash(std::string_view word) {
  if (word.size() != 16) return std::nullopt;
  return hexDigits(word);
}

// Milliseconds since midnight, from exactly HH:MM:SS: "01:02:03" gives ((1 * 60 + 2) * 60 + 3) *
// 1000 = 3723000. "1:02:03" is refused for its length, and a second of 60 for its range.
std::optional<std::int64_t> timeOfDay(std::string_view word) {
  if (word.size() != 8 || word[2] != ':' || word[5] != ':') return std::nullopt;
  const auto h = wholeNumber(word.substr(0, 2)), m = wholeNumber(word.substr(3, 2)), s = wholeNumber(word.substr(6, 2));
  if (!h || !m || !s || *h > 23 || *m > 59 || *s > 59) return std::nullopt;
  return ((*h * 60 + *m) * 60 + *s) * 1000;
}

// The commands that only a recording holds.
std::optional<std::string> parseRecordingCommand(std::string_view word, std::string_view rest,
                                                 const std::vector<std::string_view>& args, ScriptCommand& command) {
  auto expectCount = [&](std::size_t n) -> std::optional<std::string> {
    if (args.size() != n) return std::string(word) + " takes " + std::to_string(n) + " argument" + (n == 1 ? "" : "s");
    return std::nullopt;
  };
  if (word == "recording" || word == "pace") {
    command.kind = word == "recording" ? CommandKind::Recording : CommandKind::Pace;
    if (auto bad = expectCount(1)) return bad;
    const auto number = wholeNumber(args[0]);
    if (!number || (word == "recording" && *number < 1) || *number > 1000000)
      return std::string(word) + " takes a whole number";
    command.count = *number;
    return std::nullopt;
  }
  if (word == "player") {
    command.kind = CommandKind::Player;
    // The command keeps its default player, Missing, which is what `none` stands for.
    if (rest == "none") return std::nullopt;
    if (rest == "unreadable") {
      command.player = PlayerAtStart::Unreadable;
      return std::nullopt;
    }
    // Parsed from `rest`, not from `args`, because the quoted bytes may hold blanks.
    const auto bytes = unquoteBytes(rest);
    if (!bytes) return std::string("player takes none, unreadable or the record's bytes in double quotes");
    command.player = PlayerAtStart::File;
    command.text = *bytes;
    return std::nullopt;
  }
  if (word == "record") {
    command.kind = CommandKind::Record;
    if (rest != "elsewhere") return std::string("record takes elsewhere");
    return std::nullopt;
  }
  if (word == "data") {
    command.kind = CommandKind::Data;
    if (args.size() == 2 && args[1] == "missing") {
      command.text = std::string(args[0]);
      // No written size can be mistaken for this mark, since wholeNumber refuses negative numbers.
      command.count = -1;
      return std::nullopt;
    }
    if (auto bad = expectCount(3)) return bad;
    const auto size = wholeNumber(args[1]);
    const auto hash = hexHash(args[2]);
    if (!size || !hash) return std::string("data takes a name, a size and a 16-digit hash, or a name and missing");
    command.text = std::string(args[0]);
    command.count = *size;
    command.hash = *hash;
    return std::nullopt;
  }
  if (word == "fields") {
    command.kind = CommandKind::Fields;
    if (args.empty()) return std::string("fields takes the names of the state's fields");
    for (const auto arg : args) command.words.emplace_back(arg);
    return std::nullopt;
  }
  if (word == "clock") {
    command.kind = CommandKind::Clock;
    if (auto bad = expectCount(1)) return bad;
    const auto ms = timeOfDay(args[0]);
    if (!ms) return std::string("clock takes a time of day, HH:MM:SS");
    command.milliseconds = *ms;
    return std::nullopt;
  }
  if (word == "check" || word == "end") {
    command.kind = word == "check" ? CommandKind::Check : CommandKind::End;
    if (auto bad = expectCount(3)) return bad;
    const auto passes = wholeNumber(args[0]);
    const auto hash = hexHash(args[1]);
    if (!passes || !hash) return std::string(word) + " takes the passes, a 16-digit hash and the field digits";
    command.count = *passes;
    command.hash = *hash;
    // The field digits are kept as they stand; neither their number nor their form is checked
    // here.
    command.text = std::string(args[2]);
    return std::nullopt;
  }
  if (word == "stop") {
    command.kind = CommandKind::Stop;
    return expectCount(0);
  }
  return "unknown command " + printableExcerpt(word, kWordExcerpt);
}

// Fills `command`, which must come in freshly made, as some branches rely on its defaults. After a
// problem it may be half filled, its kind already set, and is to be dropped.
std::optional<std::string> parseCommand(std::string_view word, std::string_view rest, ScriptCommand& command) {
  const auto args = splitWords(rest);
  auto expectCount = [&](std::size_t n) -> std::optional<std::string> {
    if (args.size() != n) return std::string(word) + " takes " + std::to_string(n) + " argument" + (n == 1 ? "" : "s");
    return std::nullopt;
  };
  if (word == "line" || word == "keys") {
    command.kind = word == "line" ? CommandKind::Line : CommandKind::Keys;
    // The text is taken whole, so its leading, trailing and repeated blanks survive; an empty text
    // is accepted.
    command.text = std::string(rest);
    return std::nullopt;
  }
  if (word == "prompt") {
    command.kind = CommandKind::Prompt;
    return expectCount(0);
  }
  if (word == "key") {
    command.kind = CommandKind::Key;
    if (args.empty() || args.size() > 2) return std::string("key takes a key and an optional count");
    // A single character is tried first and stands for itself, so `key 5` types the character 5
    // and a lone backslash types a backslash.
    if (args[0].size() == 1) {
      command.key = args[0][0];
    } else if (args[0].size() == 4 && args[0].substr(0, 2) == "\\x") {
      // Any byte, as recordings write one that is no printable character.
      const auto value = hexDigits(args[0].substr(2));
      if (!value) return "unknown key " + printableExcerpt(args[0], kWordExcerpt);
      command.key = static_cast<char>(*value);
    } else {
      bool known = false;
      for (const auto& name : kKeyNames)
        if (args[0] == name.name) command.key = name.key, known = true;
      if (!known)
        return "unknown key " + printableExcerpt(args[0], kWordExcerpt) +
               " (one character, SPACE, ENTER, ESC, BACKSPACE or TAB)";
    }
    command.count = 1;
    if (args.size() == 2) {
      const auto count = wholeNumber(args[1]);
      if (!count || *count < 1) return "the count of key must be a whole number of at least 1";
      command.count = *count;
    }
    return std::nullopt;
  }
  if (word == "pass" || word == "wait") {
    command.kind = word == "pass" ? CommandKind::Pass : CommandKind::Wait;
    if (auto bad = expectCount(1)) return bad;
    const auto count = wholeNumber(args[0]);
    if (!count) return std::string(word) + " takes a whole number";
    command.count = *count;
    return std::nullopt;
  }
  if (word == "advance") {
    command.kind = CommandKind::Advance;
    if (auto bad = expectCount(1)) return bad;
    const auto seconds = wholeDecimal(args[0]);
    // Written as !(x >= 0) so that a NaN, for which every comparison is false, is refused too. The
    // upper bound keeps the milliseconds at or below 1e12, well within 64 bits.
    if (!seconds || !(*seconds >= 0) || *seconds > 1e9)
      return std::string("advance takes a number of seconds, 0 or more");
    command.milliseconds = static_cast<std::int64_t>(std::llround(*seconds * 1000.0));
    return std::nullopt;
  }
  if (word == "dump" || word == "shot") {
    command.kind = word == "dump" ? CommandKind::Dump : CommandKind::Shot;
    if (auto bad = expectCount(1)) return bad;
    if (!safeName(args[0]))
      return "the name " + printableExcerpt(args[0], kWordExcerpt) + " may hold only letters, digits, '.', '-' and '_'";
    command.text = std::string(args[0]);
    return std::nullopt;
  }
  if (word == "back") {
    command.kind = CommandKind::Back;
    return expectCount(0);
  }
  return parseRecordingCommand(word, rest, args, command);
}

// Rests on the order of CommandKind: Recording and all kinds after it belong to recordings, so a
// new script command must be declared before Recording.
bool recordingOnly(CommandKind kind) { return kind >= CommandKind::Recording; }

}  // namespace

bool actsAtOnce(CommandKind kind) {
  return kind == CommandKind::Keys || kind == CommandKind::Advance || kind == CommandKind::Dump ||
         kind == CommandKind::Shot;
}

// Control bytes, CR and LF among them, are escaped, so the result stays on one line of a
// recording. The code is taken unsigned so that bytes from 0x80 up index kHex correctly: 0xE9
// becomes \xe9.
std::string quoteBytes(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (const char c : bytes) {
    const auto code = static_cast<unsigned char>(c);
    if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (code >= 0x20 && code < 0x7F) {
      out += c;
    } else {
      out += "\\x";
      out += kHex[code >> 4];
      out += kHex[code & 15];
    }
  }
  return out + "\"";
}

std::optional<std::string> unquoteBytes(std::string_view quoted) {
  if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') return std::nullopt;
  quoted = quoted.substr(1, quoted.size() - 2);
  std::string out;
  for (std::size_t i = 0; i < quoted.size(); ++i) {
    const char c = quoted[i];
    // Quotes inside must be escaped, so a bare one means the string ended early and something
    // follows it.
    if (c == '"') return std::nullopt;
    if (c != '\\') {
      out += c;
      continue;
    }
    // A backslash with nothing after it had escaped the closing quote, as in "abc\", so the string
    // was never closed.
    if (++i >= quoted.size()) return std::nullopt;
    switch (quoted[i]) {
      case 'r': out += '\r'; break;
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case '"': out += '"'; break;
      case '\\': out += '\\'; break;
      case 'x': {
        // Here `i` is at the x and both digits must lie within the text; the loop's own step then
        // moves past the second digit.
        if (i + 2 >= quoted.size()) return std::nullopt;
        const auto value = hexDigits(quoted.substr(i + 1, 2));
        if (!value) return std::nullopt;
        out += static_cast<char>(*value);
        i += 2;
        break;
      }
      default: return std::nullopt;
    }
  }
  return out;
}

// Gives a form that the `key` command reads back to the same byte: a name from the table, the
// printable character itself, or four characters such as \x01.
std::string keyName(char key) {
  for (const auto& name : kKeyNames)
    if (name.key == key) return std::string(name.name);
  const auto code = static_cast<unsigned char>(key);
  if (code > 0x20 && code < 0x7F) return std::string(1, key);
  static constexpr char kHex[] = "0123456789abcdef";
  return std::string("\\x") + kHex[code >> 4] + kHex[code & 15];
}

ScriptReader::ScriptReader(std::string_view text, std::size_t at, int lineNumber, bool recording)
    : text_(text), at_(at), lineNumber_(lineNumber) {
  // When `recording` is false the kind stays unknown rather than being set to script, so that
  // next() can settle it from the first command.
  if (recording) recording_ = true;
}

ScriptReader::Read ScriptReader::next() {
  while (at_ < text_.size()) {
    // A line ends in LF, CR LF or a lone CR.
    std::size_t end = at_;
    while (end < text_.size() && text_[end] != '\n' && text_[end] != '\r') ++end;
    const std::string_view line = text_.substr(at_, end - at_);
    // After a last line without a line end this is one past the size of the text, so compare at_
    // with `<`, never with `==`.
    at_ = end + 1;
    // CR LF counts as one line end; taken as two, it would add an empty line and put the line
    // numbers off.
    if (end < text_.size() && text_[end] == '\r' && at_ < text_.size() && text_[at_] == '\n') ++at_;
    const int lineNumber = lineNumber_++;

    std::size_t first = 0;
    while (first < line.size() && (line[first] == ' ' || line[first] == '\t')) ++first;
    // Blank lines and comments are skipped after the line number has moved on, and they do not
    // count as the first command.
    if (first == line.size() || line[first] == '#') continue;
    std::size_t wordEnd = first;
    while (wordEnd < line.size() && line[wordEnd] != ' ' && line[wordEnd] != '\t') ++wordEnd;
    const std::string_view word = line.substr(first, wordEnd - first);
    // TEXT: everything after the command word and one blank.
    const std::string_view rest = wordEnd < line.size() ? line.substr(wordEnd + 1) : std::string_view{};

    ScriptCommand command;
    command.lineNumber = lineNumber;
    // Set before parsing, so that sourceOfLast() shows the faulty line in the errors below even
    // when `source` is left empty.
    last_ = line;
    if (sources_) command.source = printableExcerpt(line);
    if (auto problem = parseCommand(word, rest, command)) return ScriptError{lineNumber, *problem, sourceOfLast()};
    // Must be asked before recording_ is set on the next line, or a `recording` that does come
    // first would be refused as a later one.
    const bool firstCommand = !recording_.has_value();
    if (firstCommand) recording_ = command.kind == CommandKind::Recording;
    if (command.kind == CommandKind::Recording && !firstCommand)
      return ScriptError{lineNumber, "recording must be the first command", sourceOfLast()};
    if (recordingOnly(command.kind) && !*recording_)
      return ScriptError{lineNumber, std::string(word) + " belongs in a recording only", sourceOfLast()};
    if (command.kind == CommandKind::Back && *recording_)
      return ScriptError{lineNumber, "back belongs in a script, not in a recording", sourceOfLast()};
    // These limits hold for recordings alone; a script may give larger counts.
    if (*recording_) {
      if (command.kind == CommandKind::Key && command.count > kMostRecordedKeys)
        return ScriptError{lineNumber,
                           "the count of key in a recording is at most " + std::to_string(kMostRecordedKeys) +
                               ", the keys the type-ahead buffer holds",
                           sourceOfLast()};
      if ((command.kind == CommandKind::Pass || command.kind == CommandKind::Wait) &&
          command.count > kMostRecordedYields)
        return ScriptError{
            lineNumber,
            std::string(word) + " in a recording counts at most " + std::to_string(kMostRecordedYields) + " yields",
            sourceOfLast()};
    }
    return command;
  }
  return std::monostate{};
}

std::string ScriptReader::sourceOfLast() const { return printableExcerpt(last_); }

// Reads until the text ends or the first error, which is returned in place of the commands read so
// far. A text without commands gives an empty list, not an error.
ParsedScript parseScript(std::string_view text) {
  std::vector<ScriptCommand> commands;
  ScriptReader reader(text);
  for (;;) {
    auto read = reader.next();
    if (auto* error = std::get_if<ScriptError>(&read)) return std::move(*error);
    auto* command = std::get_if<ScriptCommand>(&read);
    if (command == nullptr) return commands;
    commands.push_back(std::move(*command));
  }
}

}  // namespace vx
