/*
 * Turns SDL keyboard input into game characters and window commands along two separate paths.
 * keyPressAction handles keys that carry no printable text and yields one KeyAction per press,
 * while typedCharacters filters the text of input events. Printable letters are left to the second
 * path, so that one press is not typed twice.
 */
#include "platform/sdl/key_map.h"

namespace vx {

namespace {
constexpr char kEnter = '\r';
constexpr char kBackspace = '\b';
constexpr char kEscape = '\x1B';
constexpr char kTab = '\t';

bool altHeld(Uint16 modifiers) { return (modifiers & KMOD_ALT) != 0; }
bool ctrlHeld(Uint16 modifiers) { return (modifiers & KMOD_CTRL) != 0; }

KeyAction type(char c) { return {WindowCommand::TypeKey, c}; }
// A repeated press becomes None with key 0, which equals the empty KeyAction{}.
KeyAction command(WindowCommand c, bool repeat) { return {repeat ? WindowCommand::None : c, 0}; }
}  // namespace

KeyAction keyPressAction(SDL_Keycode key, Uint16 modifiers, bool repeat) {
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      if (altHeld(modifiers)) return command(WindowCommand::ToggleFullscreen, repeat);
      return type(kEnter);
    case SDLK_BACKSPACE:
      return type(kBackspace);
    case SDLK_ESCAPE:
      return type(kEscape);
    case SDLK_TAB:
      return altHeld(modifiers) ? KeyAction{} : type(kTab);
    case SDLK_c:
      // Without Ctrl the C key gives nothing here, because its letter arrives through
      // typedCharacters.
      return ctrlHeld(modifiers) ? command(WindowCommand::EndRun, false) : KeyAction{};
    case SDLK_F11:
      return command(WindowCommand::ToggleFullscreen, repeat);
    case SDLK_F5:
      return command(WindowCommand::PaceSlower, repeat);
    case SDLK_F6:
      return command(WindowCommand::PaceFaster, repeat);
    case SDLK_F12:
      return command(WindowCommand::Screenshot, repeat);
    case SDLK_F7:
      return command(WindowCommand::VolumeDown, repeat);
    case SDLK_F8:
      return command(WindowCommand::VolumeUp, repeat);
    case SDLK_F9:
      return command(WindowCommand::ToggleMute, repeat);
    default:
      return {};
  }
}

std::string typedCharacters(std::string_view utf8, Uint16 modifiers) {
  const bool leftAlt = (modifiers & KMOD_LALT) != 0;
  const bool altGr = (modifiers & (KMOD_RALT | KMOD_MODE)) != 0;
  // AltGr can be reported as Ctrl plus right Alt, so Ctrl blocks typing only when no AltGr bit is
  // set.
  if (leftAlt || (ctrlHeld(modifiers) && !altGr)) return {};
  std::string typed;
  for (const char c : utf8) {
    const auto code = static_cast<unsigned char>(c);
    // The bytes of a multi-byte UTF-8 character are all 0x80 or more, so it is dropped whole.
    if (code >= 0x20 && code < 0x7F) typed.push_back(c);
  }
  return typed;
}

}  // namespace vx
