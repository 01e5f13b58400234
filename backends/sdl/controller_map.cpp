/*
 * Turns controller buttons, triggers and stick positions into the actions and keys of the game. A
 * ControllerMap holds a flat list pairing an input with an index into bindableActions(), filled
 * from the built-in table or from the [controller] section laid over it, and actionOf() searches
 * that list. The stick bypasses the map: stickKeys() makes characters straight from the axes, and
 * HeldKeys picks one from the list it is handed. The order of the key table matters here too,
 * since it decides which action keeps a shared button.
 */
#include "backends/sdl/controller_map.h"

#include <algorithm>

#include "backends/common/settings_file.h"
#include "backends/sdl/key_map.h"
#include "platform/text_lines.h"

namespace vx {

namespace {

// The default buttons: a fires the gun, b the catapult, x aims the
// sidewinders, y the gear; the shoulders fire the left and right sidewinder;
// the triggers are the throttle; the pad's up and down magnify and reduce the
// map; back is combat mode, start the pause.
struct DefaultButton {
  const char* action;
  std::vector<const char*> inputs;
};
// The constructor dereferences the lookups of both columns unchecked, so an action here must exist
// in bindableActions() and an input must parse.
const std::vector<DefaultButton>& defaults() {
  static const std::vector<DefaultButton> buttons = {
      {"throttle-up", {"righttrigger"}},
      {"throttle-down", {"lefttrigger"}},
      {"catapult", {"b"}},
      {"gear", {"y"}},
      {"magnify", {"dpup"}},
      {"reduce", {"dpdown"}},
      {"combat", {"back"}},
      {"gun", {"a"}},
      {"sidewinder-aim", {"x"}},
      {"sidewinder-left", {"leftshoulder"}},
      {"sidewinder-right", {"rightshoulder"}},
      {"pause", {"start"}},
  };
  return buttons;
}

// Plain pointer subtraction: the pointer must come from bindableActions() itself, as
// findAction()'s does, and must not be null.
std::size_t actionIndex(const BindableAction* action) {
  return static_cast<std::size_t>(action - bindableActions().data());
}

}  // namespace

std::optional<ControllerInput> parseControllerInput(std::string_view name) {
  const std::string text(name);
  // c_str() ends at the first NUL, so without this test "a" followed by a NUL and more text would
  // pass as "a".
  if (text.find('\0') != std::string::npos) return std::nullopt;
  const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(text.c_str());
  if (button != SDL_CONTROLLER_BUTTON_INVALID) return ControllerInput{ControllerInput::Kind::Button, button};
  const SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(text.c_str());
  // Stick axes have SDL names as well, but only the triggers may act as buttons; "leftx" gives
  // nothing.
  if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
    return ControllerInput{ControllerInput::Kind::Trigger, axis};
  return std::nullopt;
}

// The dead zone is 32767 / 3 = 10922, and exactly that much still counts as centred. Opposite
// directions exclude each other, so at most two keys come back: x = -20000, y = -20000 gives {'8',
// '4'}.
std::vector<char> stickKeys(int x, int y) {
  std::vector<char> keys;
  if (y < -kStickDeadZone) keys.push_back('8');
  if (y > kStickDeadZone) keys.push_back('2');
  if (x < -kStickDeadZone) keys.push_back('4');
  if (x > kStickDeadZone) keys.push_back('6');
  return keys;
}

bool heldAction(const BindableAction& action) {
  if (action.command != WindowCommand::TypeKey) return false;
  const char c = action.typed;
  return c == '8' || c == '2' || c == '4' || c == '6' || c == '9' || c == '3';
}

ControllerMap::ControllerMap() {
  for (const DefaultButton& button : defaults())
    for (const char* input : button.inputs)
      bindings_.push_back({*parseControllerInput(input), actionIndex(findAction(button.action))});
}

ControllerMap ControllerMap::fromSettings(const SettingsText& text, std::vector<SettingsLineProblem>& problems) {
  ControllerMap map;
  for (const std::string& name : text.names("controller")) {
    const int line = text.find("controller", name)->line;
    if (findAction(name) == nullptr)
      problems.push_back({line, "no action is called " + name + "; the line is not used"});
  }
  // Each action as the file gives it, or its default; the first action (in
  // the order of the keys) keeps an input given twice.
  map.bindings_.clear();
  const auto& actions = bindableActions();
  for (std::size_t i = 0; i < actions.size(); ++i) {
    const auto found = text.find("controller", actions[i].name);
    // Stays empty for an action without default buttons, such as dive. An empty list in the file
    // replaces the defaults and so unbinds the action.
    std::vector<std::string> inputs;
    for (const DefaultButton& button : defaults())
      if (std::string_view(button.action) == actions[i].name) inputs.assign(button.inputs.begin(), button.inputs.end());
    if (found) {
      if (const auto* list = std::get_if<std::vector<std::string>>(&found->value)) {
        inputs = *list;
      } else {
        problems.push_back({found->line, std::string(actions[i].name) +
                                             " takes a list of buttons, such as [\"a\", \"lefttrigger\"], not " +
                                             printableExcerpt(settingValueText(found->value)) +
                                             "; its default buttons are used"});
      }
    }
    for (const std::string& name : inputs) {
      const auto input = parseControllerInput(name);
      if (!input) {
        if (found) problems.push_back({found->line, "no button is called \"" + printableExcerpt(name) + "\""});
        continue;
      }
      const auto twice =
          std::find_if(map.bindings_.begin(), map.bindings_.end(), [&](const Binding& b) { return b.input == *input; });
      if (twice != map.bindings_.end()) {
        const char* first = actions[twice->action].name;
        const auto firstLine = text.find("controller", first);
        // The clash may come from a default. With gear = ["a"] and no line for gun, gear comes
        // first and takes "a"; gun's default then fails, and the problem is told at gear's line.
        // Two defaults clashing would have no line, and 0 keeps that quiet.
        const int toldAt = found ? found->line : firstLine ? firstLine->line : 0;
        if (toldAt > 0)
          problems.push_back(
              {toldAt, "\"" + name + "\" is bound twice: it stays with " + first + ", not " + actions[i].name});
        continue;
      }
      map.bindings_.push_back({*input, i});
    }
  }
  return map;
}

void ControllerMap::writeDefaults(SettingsText& text) {
  for (const DefaultButton& button : defaults())
    text.set("controller", button.action, std::vector<std::string>(button.inputs.begin(), button.inputs.end()),
             "buttons as SDL names them; the left stick is the stick");
}

const BindableAction* ControllerMap::actionOf(const ControllerInput& input) const {
  for (const Binding& binding : bindings_)
    if (binding.input == input) return &bindableActions()[binding.action];
  return nullptr;
}

std::vector<ControllerInput> ControllerMap::inputs() const {
  std::vector<ControllerInput> all;
  for (const Binding& binding : bindings_) all.push_back(binding.input);
  return all;
}

char HeldKeys::next(const std::vector<char>& held) {
  if (held.empty()) {
    // Starting over means the next push begins with the first key of its list.
    turn_ = 0;
    return 0;
  }
  // The count runs on while anything is held, and the remainder keeps it inside a list whose
  // length changes: {'8', '4'} gives 8, 4, 8, and if '9' then joins, turn 3 % 3 = 0 gives 8 again.
  return held[turn_++ % held.size()];
}

}  // namespace vx
