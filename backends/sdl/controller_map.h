#pragma once
// A joystick or gamepad through SDL's game controller support, as keys of
// the game:
//  - the left stick gives 8 / 2 / 4 / 6 (forward dives, back climbs, left and
//    right roll) while it is pushed more than a third of its way;
//  - the buttons and the two triggers are bound in the [controller] section
//    of the settings file, by SDL's names ("a", "b", "x", "y", "back",
//    "start", "leftshoulder", "rightshoulder", "dpup", ..., "lefttrigger",
//    "righttrigger"), to the actions of the keys (key_map.h); a trigger counts
//    as pressed past half its way.
// The stick and the throttle (the triggers, by default) are held, not typed:
// what is held gives its key once a pass, so nothing is left queued after it
// is let go. A diagonal has no key of its own: its two directions take turns,
// one a pass, and so does everything held at once (the game reads one key a
// pass). Every other button gives its action once when pressed.

#include <SDL_gamecontroller.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backends/common/settings_file.h"
#include "backends/sdl/key_map.h"

namespace vx {

// A button, or a trigger taken as one.
struct ControllerInput {
  enum class Kind { Button, Trigger } kind = Kind::Button;
  int index = 0;  // SDL_GameControllerButton, or SDL_GameControllerAxis of a trigger
  bool operator==(const ControllerInput&) const = default;
};
// "a", "lefttrigger": the input, or nothing for a name SDL does not know.
std::optional<ControllerInput> parseControllerInput(std::string_view name);

inline constexpr int kStickDeadZone = 32767 / 3;
inline constexpr int kTriggerPressed = 32767 / 2;

// The stick's keys from its axes (x right, y down, as SDL gives them), in the
// order vertical then horizontal: {'8', '4'} for forward and left.
std::vector<char> stickKeys(int x, int y);

// Whether an action is held (once a pass while held) rather than pressed.
bool heldAction(const BindableAction& action);

class ControllerMap {
 public:
  ControllerMap();  // the default buttons
  static ControllerMap fromSettings(const SettingsText& text, std::vector<SettingsLineProblem>& problems);
  static void writeDefaults(SettingsText& text);
  // The action of an input, or nothing.
  const BindableAction* actionOf(const ControllerInput& input) const;
  // Every bound input, for asking which are held.
  std::vector<ControllerInput> inputs() const;

 private:
  struct Binding {
    ControllerInput input;
    std::size_t action;
  };
  std::vector<Binding> bindings_;
};

// One key a pass from what is held, taking turns in the order given.
class HeldKeys {
 public:
  // The key for this pass, or 0 when nothing is held.
  char next(const std::vector<char>& held);

 private:
  std::size_t turn_ = 0;
};

}  // namespace vx
