/*
 * Carries the player's settings between the text of a settings file and PlayerSettings, in both
 * directions. One table gives each setting its section, key and comment, and both directions look
 * their setting up there. Reading starts from the defaults and overwrites a field only when the
 * file's value has the right kind and range; otherwise it adds a problem for that line. Writing
 * turns a field back into the same kind and spelling that reading accepts, so a changed spelling
 * has to change on both sides.
 */
#include "backends/common/settings.h"

#include <algorithm>

#include "backends/common/settings_file.h"
#include "platform/text_lines.h"

namespace vx {

namespace {

// A setting's place in the file and what its comment says.
struct SettingPlace {
  SettingName name;
  const char* section;
  const char* key;
  const char* comment;
};

// The order of the rows is the order of the lines in a new file, and a section appears where its
// first row stands: sound, window, then keyboard.
constexpr SettingPlace kPlaces[] = {
    {SettingName::Volume, "sound", "volume", "0 (silent) to 10, 3 dB a step (F7 / F8); default 7"},
    {SettingName::Mute, "sound", "mute", "true or false (F9); default false"},
    {SettingName::SpeakerFilter, "sound", "speaker-filter",
     "\"on\": the speaker heard in its case, little below 300 Hz and above 5 kHz; \"off\": the flat sound; default "
     "\"on\""},
    {SettingName::Pace, "window", "pace",
     "passes a second, 0 (as fast as the machine goes) to 1000 (F5 / F6); default 10"},
    {SettingName::Fullscreen, "window", "fullscreen", "true or false (F11, Alt+Enter); default false"},
    {SettingName::Scaling, "window", "scaling",
     "\"largest\": the largest 4:3 area that fits; \"whole\": whole multiples of 320 x 240; default \"largest\""},
    {SettingName::PauseOnFocusLoss, "window", "pause-on-focus-loss",
     "true: the game pauses when the window loses the focus or is minimised; false; default true"},
    {SettingName::ScreenshotSize, "window", "screenshot-size",
     "F12's pictures: \"320x200\" (the screen's own pixels), \"640x480\", \"960x720\", \"1280x960\", "
     "\"1600x1200\" or \"1920x1440\"; default \"1280x960\""},
    {SettingName::Keyboard, "keyboard", "keyboard",
     "\"extended\": the arrow keys, Page Up / Page Down and the keypad without NUM LOCK type the digits too; "
     "\"period\": only what the period keyboard typed; default \"extended\""},
};

// Relies on kPlaces holding a row for the name, so a new SettingName needs its row there.
const SettingPlace& placeOf(SettingName name) {
  return *std::find_if(std::begin(kPlaces), std::end(kPlaces), [&](const SettingPlace& p) { return p.name == name; });
}

// The value as the file would write it, so a text shows its quotes in the message and the text "7"
// can be told from the number 7.
std::string what(const SettingValue& value) { return printableExcerpt(settingValueText(value)); }

// Holds references only: problems go straight into the caller's list, and the text must outlive
// the reader. A setting the file does not give is no problem; its field is simply left alone.
struct Reader {
  const SettingsText& text;
  std::vector<SettingsLineProblem>& problems;

  std::optional<SettingAt> at(const SettingPlace& place) const { return text.find(place.section, place.key); }
  void refuse(const SettingAt& found, const SettingPlace& place, const std::string& wants) const {
    problems.push_back({found.line, std::string(place.key) + " takes " + wants + ", not " + what(found.value) +
                                        "; its default is used"});
  }

  void whole(SettingName name, int low, int high, int& field) const {
    const SettingPlace& place = placeOf(name);
    const auto found = at(place);
    if (!found) return;
    // The kind must match exactly: 7.0 is held as a double and is refused even where 7 is allowed.
    // The range is checked on the 64-bit value, before the cast to int could cut it. With volume =
    // 11 the message reads: volume takes a whole number from 0 to 10, not 11; its default is used.
    const auto* number = std::get_if<std::int64_t>(&found->value);
    if (number == nullptr || *number < low || *number > high) {
      refuse(*found, place, "a whole number from " + std::to_string(low) + " to " + std::to_string(high));
      return;
    }
    field = static_cast<int>(*number);
  }

  void truth(SettingName name, bool& field) const {
    const SettingPlace& place = placeOf(name);
    const auto found = at(place);
    if (!found) return;
    // Only a TOML boolean passes; 1 or "true" in quotes is refused.
    if (const auto* b = std::get_if<bool>(&found->value)) {
      field = *b;
    } else {
      refuse(*found, place, "true or false");
    }
  }

  // One of the texts in `choices`; its index.
  std::optional<std::size_t> choice(SettingName name, const std::vector<std::string>& choices) const {
    const SettingPlace& place = placeOf(name);
    const auto found = at(place);
    if (!found) return std::nullopt;
    // The match is exact, so "Largest" is refused. A value that is no text and a text not in the
    // list both fall through to the same message.
    if (const auto* s = std::get_if<std::string>(&found->value)) {
      const auto it = std::find(choices.begin(), choices.end(), *s);
      if (it != choices.end()) return static_cast<std::size_t>(it - choices.begin());
    }
    // Joins the choices with commas and puts " or " before the last: two give "on" or "off", three
    // would give "a", "b" or "c".
    std::string wants;
    for (std::size_t i = 0; i < choices.size(); ++i)
      wants += (i == 0 ? "" : i + 1 == choices.size() ? " or " : ", ") + ("\"" + choices[i] + "\"");
    refuse(*found, place, wants);
    return std::nullopt;
  }
};

// Same order as screenshotSizes(), so an index into these names also picks the size.
std::vector<std::string> screenshotSizeNames() {
  std::vector<std::string> names;
  for (const ScreenshotSize& size : screenshotSizes()) names.push_back(screenshotSizeName(size));
  return names;
}

// Each value has the kind its Reader method asks for (a whole number, a boolean or one of the
// listed texts); another kind would be refused at the next reading.
SettingValue valueOf(const PlayerSettings& s, SettingName name) {
  switch (name) {
    case SettingName::Volume: return std::int64_t{s.volume};
    case SettingName::Mute: return s.mute;
    case SettingName::Pace: return std::int64_t{s.pace};
    case SettingName::Fullscreen: return s.fullscreen;
    case SettingName::Scaling: return std::string(s.scaling == ScalingMode::Largest ? "largest" : "whole");
    case SettingName::Keyboard: return std::string(s.periodKeyboard ? "period" : "extended");
    case SettingName::SpeakerFilter: return std::string(s.speakerFilter ? "on" : "off");
    case SettingName::ScreenshotSize: return screenshotSizeName(s.screenshotSize);
    case SettingName::PauseOnFocusLoss: return s.pauseOnFocusLoss;
  }
  return false;
}

}  // namespace

const std::vector<ScreenshotSize>& screenshotSizes() {
  // Built at the first call and kept, so the returned reference stays valid.
  static const std::vector<ScreenshotSize> sizes{{320, 200},  {640, 480},   {960, 720},
                                                 {1280, 960}, {1600, 1200}, {1920, 1440}};
  return sizes;
}

std::string screenshotSizeName(const ScreenshotSize& size) {
  return std::to_string(size.width) + "x" + std::to_string(size.height);
}

PlayerSettings readPlayerSettings(const SettingsText& text, std::vector<SettingsLineProblem>& problems) {
  PlayerSettings s;
  const Reader read{text, problems};
  read.whole(SettingName::Volume, 0, 10, s.volume);
  read.truth(SettingName::Mute, s.mute);
  read.whole(SettingName::Pace, 0, 1000, s.pace);
  read.truth(SettingName::Fullscreen, s.fullscreen);
  // The index follows the order of the list given here, in this call and the three below;
  // reordering a list without its test would swap the meanings.
  if (const auto i = read.choice(SettingName::Scaling, {"largest", "whole"}))
    s.scaling = *i == 0 ? ScalingMode::Largest : ScalingMode::WholeMultiples;
  if (const auto i = read.choice(SettingName::Keyboard, {"extended", "period"})) s.periodKeyboard = *i == 1;
  if (const auto i = read.choice(SettingName::SpeakerFilter, {"on", "off"})) s.speakerFilter = *i == 0;
  if (const auto i = read.choice(SettingName::ScreenshotSize, screenshotSizeNames()))
    s.screenshotSize = screenshotSizes()[*i];
  read.truth(SettingName::PauseOnFocusLoss, s.pauseOnFocusLoss);
  std::sort(problems.begin(), problems.end(),
            [](const SettingsLineProblem& a, const SettingsLineProblem& b) { return a.line < b.line; });
  return s;
}

void storePlayerSetting(SettingsText& text, const PlayerSettings& settings, SettingName name) {
  const SettingPlace& place = placeOf(name);
  // The comment is used only when a line has to be written anew; a readable line keeps the one it
  // has.
  text.set(place.section, place.key, valueOf(settings, name), place.comment);
}

SettingsText newSettingsText() {
  SettingsText text;
  for (const char* line : {
           "# VORANEX settings, kept from run to run. The window saves a setting here when it",
           "# changes (a key of the window, say); the command line overrides one for a run",
           "# only. One setting a line, name = value, each with its range and default beside",
           "# it. A line the program cannot read is told, and that setting keeps its default;",
           "# nothing else of this file is changed when a setting is saved: comments, lines the",
           "# program does not know and their spacing stay as they are.",
           "#",
           "# [keys]: each action's keys as SDL names them (\"F12\", \"Keypad 8\", \"Up\", \"Ctrl+C\");",
           "# an action's own key (\"L\" for the catapult) stands for its letter as typed. A key",
           "# bound twice keeps its first action. [controller]: a gamepad's buttons (\"a\", \"b\",",
           "# \"x\", \"y\", \"back\", \"start\", \"leftshoulder\", \"dpup\", ..., \"lefttrigger\").",
       })
    text.appendLine(line);
  // The opening lines belong to no section, so the first setting of each section makes set() add a
  // blank line and the header, and later ones go below the section's last setting.
  const PlayerSettings defaults;
  for (const SettingPlace& place : kPlaces) storePlayerSetting(text, defaults, place.name);
  return text;
}

}  // namespace vx
