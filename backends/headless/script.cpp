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
constexpr KeyName kKeyNames[] = {{"SPACE", ' '}, {"ENTER", '\r'}, {"ESC", '\x1B'}, {"BACKSPACE", '\b'}};

std::optional<std::int64_t> wholeNumber(std::string_view word) {
  const auto value = wholeInteger(word);
  if (!value || *value < 0) return std::nullopt;
  return value;
}

bool safeName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (const char c : name) {
    const bool ok = std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.';
    if (!ok) return false;
  }
  return true;
}

std::optional<std::string> parseCommand(std::string_view word, std::string_view rest, ScriptCommand& command) {
  const auto args = splitWords(rest);
  auto expectCount = [&](std::size_t n) -> std::optional<std::string> {
    if (args.size() != n) return std::string(word) + " takes " + std::to_string(n) + " argument" + (n == 1 ? "" : "s");
    return std::nullopt;
  };
  if (word == "line" || word == "keys") {
    command.kind = word == "line" ? CommandKind::Line : CommandKind::Keys;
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
    if (args[0].size() == 1) {
      command.key = args[0][0];
    } else {
      bool known = false;
      for (const auto& name : kKeyNames)
        if (args[0] == name.name) command.key = name.key, known = true;
      if (!known)
        return "unknown key " + printableExcerpt(args[0], kWordExcerpt) +
               " (one character, SPACE, ENTER, ESC or BACKSPACE)";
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
  return "unknown command " + printableExcerpt(word, kWordExcerpt);
}

}  // namespace

bool actsAtOnce(CommandKind kind) {
  return kind == CommandKind::Keys || kind == CommandKind::Advance || kind == CommandKind::Dump ||
         kind == CommandKind::Shot;
}

ParsedScript parseScript(std::string_view text) {
  std::vector<ScriptCommand> commands;
  const auto lines = splitLines(text);
  for (std::size_t index = 0; index < lines.size(); ++index) {
    const int lineNumber = static_cast<int>(index) + 1;
    const std::string_view line = lines[index];
    std::size_t first = 0;
    while (first < line.size() && (line[first] == ' ' || line[first] == '\t')) ++first;
    if (first == line.size() || line[first] == '#') continue;
    std::size_t wordEnd = first;
    while (wordEnd < line.size() && line[wordEnd] != ' ' && line[wordEnd] != '\t') ++wordEnd;
    const std::string_view word = line.substr(first, wordEnd - first);
    // TEXT: everything after the command word and one blank.
    const std::string_view rest = wordEnd < line.size() ? line.substr(wordEnd + 1) : std::string_view{};

    ScriptCommand command;
    command.lineNumber = lineNumber;
    command.source = printableExcerpt(line);
    if (auto problem = parseCommand(word, rest, command)) return ScriptError{lineNumber, *problem, command.source};
    commands.push_back(std::move(command));
  }
  return commands;
}

}  // namespace vx
