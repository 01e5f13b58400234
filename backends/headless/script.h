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

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vx {

enum class CommandKind { Line, Key, Keys, Prompt, Pass, Wait, Advance, Dump, Shot };

struct ScriptCommand {
  CommandKind kind = CommandKind::Wait;
  int lineNumber = 0;
  std::string source;             // the line as written, made printable and cut short, for messages
  std::string text;               // line, keys: the text; dump, shot: the name
  char key = 0;                   // key
  std::int64_t count = 0;         // key: repetitions; pass, wait: how many
  std::int64_t milliseconds = 0;  // advance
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

}  // namespace vx
