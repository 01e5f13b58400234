/*
 * Converts the page's settings between text and values. The reader starts from the declared
 * defaults and lets each valid line overwrite one field, so a repeated name takes its last valid
 * value and a faulty line leaves the earlier one standing. Written text reads back as the same
 * settings only while the volume lies in the declared range, which the writer does not check.
 */
#include "backends/web/page_settings.h"

#include <charconv>

#include "backends/common/settings_declaration.h"
#include "platform/files.h"
#include "platform/text_lines.h"

namespace vx {

namespace {

// A line as a message shows it: printable and cut short.
std::string shown(std::string_view line) {
  constexpr std::size_t kLongest = 40;
  std::string out;
  for (const char c : line.substr(0, kLongest)) {
    const auto code = static_cast<unsigned char>(c);
    out.push_back(code >= 0x20 && code < 0x7F ? c : '?');
  }
  if (line.size() > kLongest) out += "...";
  return out;
}

}  // namespace

PageSettingsRead parsePageSettings(std::string_view text) {
  PageSettingsRead read;
  TextReader lines = TextReader::fromBytes(text);
  int number = 0;
  while (const auto line = lines.readLine()) {
    // Counted before blanks and comments are skipped, so problems carry the line's number in the
    // whole text.
    ++number;
    const std::string_view content = trimmed(*line);
    if (content.empty() || content.front() == '#') continue;
    auto fault = [&](const std::string& why) {
      read.problems.push_back("line " + std::to_string(number) + " (" + shown(content) + "): " + why);
    };
    const auto equals = content.find('=');
    if (equals == std::string_view::npos) {
      fault("not a setting (name = value)");
      continue;
    }
    const std::string_view name = trimmed(content.substr(0, equals));
    const std::string_view value = trimmed(content.substr(equals + 1));
    if (name == "volume") {
      const WholeRange volumes = declaredRange(SettingName::Volume);
      int volume = 0;
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), volume);
      // from_chars stops at the first character it cannot use: "7x" yields 7 without an error, and
      // only the end check refuses it. An empty value fails with an error.
      if (error != std::errc() || end != value.data() + value.size() || !volumes.holds(volume)) {
        fault("the volume is a whole number from " + std::to_string(volumes.least) + " to " +
              std::to_string(volumes.most));
        continue;
      }
      read.settings.volume = volume;
    } else if (name == "muted") {
      if (value == "yes") {
        read.settings.muted = true;
      } else if (value == "no") {
        read.settings.muted = false;
      } else {
        fault("muted is yes or no");
      }
    } else {
      fault("no such setting");
    }
  }
  return read;
}

std::string formatPageSettings(const PageSettings& settings) {
  return "# VORANEX in the browser: the sound (F7 / F8 the volume, F9 mutes)\n"
         "volume = " +
         std::to_string(settings.volume) + "\nmuted = " + (settings.muted ? "yes" : "no") + "\n";
}

}  // namespace vx
