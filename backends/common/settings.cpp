/*
 * Carries the player's settings between the text of the settings file and PlayerSettings, driven
 * by the declarations in kSettings rather than by code for each setting. Reading looks up each
 * declared setting, checks its value against the declared kind and turns it into a plain int,
 * which setValue puts in its field; a refused value leaves the default and adds a problem. Writing
 * goes the other way: valueOf gives the int, fileValue the typed value for the file, and
 * settingComment the words beside it. A new declared setting therefore also needs its case in both
 * valueOf and setValue.
 */
#include "backends/common/settings.h"

#include <algorithm>

#include "backends/common/settings_declaration.h"
#include "backends/common/settings_file.h"
#include "platform/text_lines.h"

namespace vx {

namespace {

// A truth as the file writes it, bare; any other choice in quotes.
std::string shownChoice(const SettingDeclaration& setting, const SettingChoice& choice) {
  return setting.kind == SettingKind::Truth ? std::string(choice.text) : '"' + std::string(choice.text) + '"';
}

// "a, b or c": the choices as a reader's message and a listed comment give
// them, each with `withMeaning` its meaning in parentheses.
std::string choiceList(const SettingDeclaration& setting, bool withMeaning) {
  std::string list;
  for (std::size_t i = 0; i < setting.choices.size(); ++i) {
    const SettingChoice& choice = setting.choices[i];
    // The first choice gets no separator, the last " or ", those between a comma: three choices
    // give "a, b or c", two give "a or b".
    list += (i == 0 ? "" : i + 1 == setting.choices.size() ? " or " : ", ") + shownChoice(setting, choice);
    if (withMeaning && choice.meaning != nullptr) list += std::string(" (") + choice.meaning + ")";
  }
  return list;
}

std::string what(const SettingValue& value) { return printableExcerpt(settingValueText(value)); }

// Holds references only, so the text and the list of problems must outlive it; value() is const
// and still adds to the caller's list.
struct Reader {
  const SettingsText& text;
  std::vector<SettingsLineProblem>& problems;

  // The setting's value as PlayerSettings holds it, or nothing: not given,
  // or refused (a problem of its line).
  std::optional<int> value(const SettingDeclaration& setting) const {
    const auto found = text.find(setting.section, setting.key);
    // A setting the file leaves out is no problem: its default stands without a word.
    if (!found) return std::nullopt;
    if (const auto read = valueIn(setting, found->value)) return read;
    problems.push_back({found->line, std::string(setting.key) + " takes " + wants(setting) + ", not " +
                                         what(found->value) + "; its default is used"});
    return std::nullopt;
  }

  // Nothing when the value has the wrong type or lies outside what is declared; value() turns that
  // into the problem of the line.
  static std::optional<int> valueIn(const SettingDeclaration& setting, const SettingValue& value) {
    switch (setting.kind) {
      case SettingKind::WholeNumber: {
        const auto* number = std::get_if<std::int64_t>(&value);
        // The range is checked on the full 64 bits before the cast to int: 4294967303 is refused
        // as a volume, where narrowing first could have made it 7.
        if (number == nullptr || !setting.range.holds(*number)) return std::nullopt;
        return static_cast<int>(*number);
      }
      case SettingKind::Truth: {
        // Only a true or false held as such counts; a number is refused, even 0 or 1.
        const auto* truth = std::get_if<bool>(&value);
        if (truth == nullptr) return std::nullopt;
        return *truth ? 1 : 0;
      }
      case SettingKind::Choice: {
        const auto* text = std::get_if<std::string>(&value);
        if (text == nullptr) return std::nullopt;
        // The text must match exactly, capitals included: "whole" gives 1, the value of
        // ScalingMode::WholeMultiples, while "Whole" is refused.
        for (const SettingChoice& choice : setting.choices)
          if (*text == choice.text) return choice.value;
        return std::nullopt;
      }
    }
    return std::nullopt;
  }

  // Completes the "takes ..." of a problem: "a whole number from 0 to 1000" for the pace, "true or
  // false" for mute.
  static std::string wants(const SettingDeclaration& setting) {
    if (setting.kind == SettingKind::WholeNumber)
      return "a whole number from " + std::to_string(setting.range.least) + " to " + std::to_string(setting.range.most);
    return choiceList(setting, false);
  }
};

// A setting of PlayerSettings as its declaration's values give it.
int valueOf(const PlayerSettings& s, SettingName name) {
  switch (name) {
    case SettingName::Volume: return s.volume;
    case SettingName::Mute: return s.mute;
    case SettingName::Pace: return s.pace;
    case SettingName::Fullscreen: return s.fullscreen;
    case SettingName::Scaling: return static_cast<int>(s.scaling);
    case SettingName::Keyboard: return s.periodKeyboard;
    case SettingName::SpeakerFilter: return s.speakerFilter;
    case SettingName::ScreenshotSize: {
      const auto& sizes = screenshotSizes();
      // The place in the list is the choice's value: 1280x960 gives 3. A size not in the list
      // gives the list's length, which no choice has.
      return static_cast<int>(std::find(sizes.begin(), sizes.end(), s.screenshotSize) - sizes.begin());
    }
    case SettingName::PauseOnFocusLoss: return s.pauseOnFocusLoss;
  }
  return -1;
}

// The inverse of valueOf, for values valueIn has accepted: a screenshot size is used as an index
// unchecked, so it must be a place in screenshotSizes().
void setValue(PlayerSettings& s, SettingName name, int value) {
  switch (name) {
    case SettingName::Volume: s.volume = value; break;
    case SettingName::Mute: s.mute = value != 0; break;
    case SettingName::Pace: s.pace = value; break;
    case SettingName::Fullscreen: s.fullscreen = value != 0; break;
    case SettingName::Scaling: s.scaling = static_cast<ScalingMode>(value); break;
    case SettingName::Keyboard: s.periodKeyboard = value != 0; break;
    case SettingName::SpeakerFilter: s.speakerFilter = value != 0; break;
    case SettingName::ScreenshotSize: s.screenshotSize = screenshotSizes()[static_cast<std::size_t>(value)]; break;
    case SettingName::PauseOnFocusLoss: s.pauseOnFocusLoss = value != 0; break;
  }
}

SettingValue fileValue(const SettingDeclaration& setting, int value) {
  if (setting.kind == SettingKind::WholeNumber) return std::int64_t{value};
  const SettingChoice* choice = setting.choiceOf(value);
  // A truth goes out as a bool, not as the text of its choice, so that its type matches what
  // valueIn asks for.
  if (setting.kind == SettingKind::Truth) return value != 0;
  return std::string(choice != nullptr ? choice->text : "");
}

}  // namespace

const std::vector<ScreenshotSize>& screenshotSizes() {
  // Built once, at the first call, in the order of the declared choices. That order must agree
  // with their values (0 for the first, 1 for the next), since valueOf and setValue take one for
  // the other.
  static const std::vector<ScreenshotSize> sizes = [] {
    std::vector<ScreenshotSize> named;
    for (const SettingChoice& choice : declaredSetting(SettingName::ScreenshotSize).choices)
      named.push_back(ScreenshotSize::named(choice.text));
    return named;
  }();
  return sizes;
}

std::string screenshotSizeName(const ScreenshotSize& size) {
  return std::to_string(size.width) + "x" + std::to_string(size.height);
}

// The pace gives "passes a second, 0 (as fast as the machine goes) to 1000 (F5 / F6); default 10".
std::string settingComment(const SettingDeclaration& setting) {
  std::string comment = setting.lead;
  if (setting.kind == SettingKind::WholeNumber) {
    comment += std::to_string(setting.range.least);
    if (setting.leastMeans != nullptr) comment += std::string(" (") + setting.leastMeans + ")";
    comment += " to " + std::to_string(setting.range.most);
  } else if (setting.listed == ChoiceList::Listed) {
    comment += choiceList(setting, true);
  } else {
    for (std::size_t i = 0; i < setting.choices.size(); ++i) {
      const SettingChoice& choice = setting.choices[i];
      comment += (i == 0 ? "" : "; ") + shownChoice(setting, choice);
      if (choice.meaning != nullptr) comment += std::string(": ") + choice.meaning;
    }
  }
  if (setting.note != nullptr) comment += std::string(", ") + setting.note;
  if (setting.keys != nullptr) comment += std::string(" (") + setting.keys + ")";
  comment += "; default ";
  if (setting.kind == SettingKind::WholeNumber) {
    comment += std::to_string(setting.defaultNumber);
  } else {
    // The default must be the text of one of the choices: otherwise defaultValue() is -1, choiceOf
    // finds nothing and there is no choice to show.
    comment += shownChoice(setting, *setting.choiceOf(setting.defaultValue()));
  }
  return comment;
}

PlayerSettings readPlayerSettings(const SettingsText& text, std::vector<SettingsLineProblem>& problems) {
  PlayerSettings s;
  const Reader read{text, problems};
  for (const SettingDeclaration& setting : kSettings)
    if (const auto value = read.value(setting)) setValue(s, setting.name, *value);
  std::sort(problems.begin(), problems.end(),
            [](const SettingsLineProblem& a, const SettingsLineProblem& b) { return a.line < b.line; });
  return s;
}

void storePlayerSetting(SettingsText& text, const PlayerSettings& settings, SettingName name) {
  const SettingDeclaration& setting = declaredSetting(name);
  // A screenshot's size as it is, even one no choice names.
  const SettingValue value = name == SettingName::ScreenshotSize ? screenshotSizeName(settings.screenshotSize)
                                                                 : fileValue(setting, valueOf(settings, name));
  text.set(setting.section, setting.key, value, settingComment(setting));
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
  const PlayerSettings defaults;
  // Goes through the same function as a later save, so that a default is written just as a changed
  // value would be.
  for (const SettingDeclaration& setting : kSettings) storePlayerSetting(text, defaults, setting.name);
  return text;
}

}  // namespace vx
