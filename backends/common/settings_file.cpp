#include "backends/common/settings_file.h"

#include <algorithm>
#include <cmath>
#include <sstream>

// The TOML library is used whole from its header, in this file only, so the
// program needs no library of it at run time and any backend can build it.
#define TOML_HEADER_ONLY 1
#define TOML_EXCEPTIONS 0
#include <toml++/toml.h>

#include "backends/common/settings_nesting.h"
#include "platform/text_lines.h"

namespace vx {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

bool isBareKeyCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

// The name a line begins with before its '=', for a line the library cannot
// read: so a new value can replace it.
std::string leadingName(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && isBlank(text[i])) ++i;
  const std::size_t begin = i;
  while (i < text.size() && isBareKeyCharacter(text[i])) ++i;
  const std::size_t end = i;
  while (i < text.size() && isBlank(text[i])) ++i;
  if (end == begin || i >= text.size() || text[i] != '=') return {};
  return std::string(text.substr(begin, end - begin));
}

// The byte where a 1-based column (counted in characters) begins.
std::size_t byteOfColumn(std::string_view text, std::uint32_t column) {
  std::uint32_t at = 1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte & 0xC0) == 0x80) continue;  // within a character
    if (at == column) return i;
    ++at;
  }
  return text.size();
}

// The line as the library reads it: each well-formed character beyond ASCII
// as '?'. The library's table of the blanks beyond ASCII has holes (asked
// about most characters from U+00A1 to U+3057, it reaches a branch it takes
// for unreachable), and the settings hold no such character but in strings
// and comments, where TOML takes '?' as it takes them, and nowhere else. One
// character for one keeps the columns the library reports; bytes that are
// not UTF-8 stay, for the library to refuse.
std::string asciiForTheLibrary(std::string_view text) {
  std::string ascii;
  ascii.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = static_cast<unsigned char>(text[i]) < 0x80 ? 0 : utf8Length(text, i);
    if (length == 0) {
      ascii.push_back(text[i++]);
    } else {
      ascii.push_back('?');
      i += length;
    }
  }
  return ascii;
}

std::optional<SettingValue> valueOf(const toml::node& node) {
  if (const auto* b = node.as_boolean()) return SettingValue(b->get());
  if (const auto* i = node.as_integer()) return SettingValue(i->get());
  if (const auto* f = node.as_floating_point()) return SettingValue(f->get());
  if (const auto* s = node.as_string()) return SettingValue(s->get());
  if (const auto* a = node.as_array()) {
    std::vector<std::string> texts;
    for (const toml::node& element : *a) {
      const auto* s = element.as_string();
      if (s == nullptr) return std::nullopt;
      texts.push_back(s->get());
    }
    return SettingValue(std::move(texts));
  }
  return std::nullopt;
}

std::string quoted(const std::string& text) {
  std::ostringstream out;
  // Always a basic string, "…", as a person writes one most often.
  out << toml::toml_formatter{toml::value<std::string>(text), toml::format_flags::none};
  return out.str();
}

}  // namespace

std::string settingValueText(const SettingValue& value) {
  if (const auto* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
  if (const auto* i = std::get_if<std::int64_t>(&value)) return std::to_string(*i);
  if (const auto* f = std::get_if<double>(&value)) {
    std::ostringstream out;
    out << toml::value<double>(*f);
    return out.str();
  }
  if (const auto* s = std::get_if<std::string>(&value)) return quoted(*s);
  std::string list = "[";
  for (const std::string& text : std::get<std::vector<std::string>>(value))
    list += (list.size() > 1 ? ", " : "") + quoted(text);
  return list + "]";
}

SettingsText::Line SettingsText::readLine(std::string text, std::string end, std::string* header,
                                          std::string* problem) {
  Line line;
  line.text = std::move(text);
  line.end = std::move(end);
  const auto damaged = [&](const std::string& why) {
    line.damaged = true;
    line.name = leadingName(line.text);
    // The library's words may quote the line's own bytes: printable too.
    *problem = "cannot be read (" + printableExcerpt(why, 160) + "): " + printableExcerpt(line.text) +
               "; its setting keeps its default";
    return line;
  };
  std::size_t first = 0;
  while (first < line.text.size() && isBlank(line.text[first])) ++first;
  const bool headerLine = first < line.text.size() && line.text[first] == '[';
  const std::string ascii = asciiForTheLibrary(line.text);
  if (settingsLineDepth(ascii, kDeepestSettingsLine) > kDeepestSettingsLine)
    return damaged(headerLine ? "not a [section] header: a section has a name of one part"
                              : "it nests deeper than a setting, name = a value or a list of values");
  // The library reads text as UTF-8; bytes that are not are its own error.
  toml::parse_result parsed = toml::parse(std::string_view(ascii));
  if (!parsed) return damaged(std::string(parsed.error().description()));
  const toml::table& table = parsed.table();
  if (table.empty()) return line;
  if (table.size() != 1) return damaged("more than one setting on a line");
  std::string key;
  const toml::node* only = nullptr;
  for (auto&& [k, v] : table) {
    key = std::string(k.str());
    only = &v;
  }
  const toml::node& node = *only;
  if (headerLine) {
    if (!node.is_table() || line.text.compare(first, 2, "[[") == 0) return damaged("not a [section] header");
    line.header = true;
    *header = key;
    return line;
  }
  const auto value = valueOf(node);
  if (!value) return damaged("not a value a setting takes (true or false, a number, a text or a list of texts)");
  if (const auto* number = std::get_if<double>(&*value); number != nullptr && !std::isfinite(*number))
    return damaged("not a value a setting takes (no setting takes nan or inf)");
  line.name = key;
  line.value = *value;
  line.valueBegin = byteOfColumn(line.text, node.source().begin.line == 1 ? node.source().begin.column : 1);
  line.valueEnd = byteOfColumn(line.text, node.source().end.column);
  line.valueEnd = std::max(line.valueEnd, line.valueBegin);
  return line;
}

SettingsText SettingsText::parse(std::string_view text) {
  SettingsText settings;
  SectionId section = 0;
  std::size_t at = 0;
  int number = 0;
  while (at < text.size()) {
    std::size_t end = text.find_first_of("\r\n", at);
    std::string lineEnd;
    std::string_view body;
    if (end == std::string_view::npos) {
      body = text.substr(at);
      at = text.size();
    } else {
      body = text.substr(at, end - at);
      lineEnd = text.compare(end, 2, "\r\n") == 0 ? "\r\n" : std::string(1, text[end]);
      at = end + lineEnd.size();
    }
    ++number;
    std::string header;
    std::string problem;
    Line line = readLine(std::string(body), std::move(lineEnd), &header, &problem);
    if (line.header) section = settings.sectionNamed(header);
    line.section = section;
    if (!problem.empty()) {
      settings.problems_.push_back({number, problem});
    } else if (!line.name.empty()) {
      const auto [earlier, first] = settings.countingLines_[section].try_emplace(line.name, settings.lines_.size());
      if (first) {
        line.counts = true;
      } else {
        settings.problems_.push_back({number, printableExcerpt(line.name) + " is given on line " +
                                                  std::to_string(earlier->second + 1) +
                                                  " already; this line is not used"});
      }
    }
    settings.lines_.push_back(std::move(line));
  }
  return settings;
}

SettingsText::SectionId SettingsText::sectionNamed(const std::string& name) {
  const auto [it, added] = sectionIds_.try_emplace(name, sections_.size());
  if (added) {
    sections_.push_back(name);
    countingLines_.emplace_back();
  }
  return it->second;
}

std::optional<SettingsText::SectionId> SettingsText::sectionOf(std::string_view name) const {
  const auto it = sectionIds_.find(std::string(name));
  if (it == sectionIds_.end()) return std::nullopt;
  return it->second;
}

std::optional<std::size_t> SettingsText::counting(SectionId section, const std::string& name) const {
  const auto& lines = countingLines_[section];
  const auto it = lines.find(name);
  if (it == lines.end()) return std::nullopt;
  return it->second;
}

void SettingsText::indexCountingLines() {
  for (auto& lines : countingLines_) lines.clear();
  for (std::size_t i = 0; i < lines_.size(); ++i)
    if (lines_[i].counts) countingLines_[lines_[i].section][lines_[i].name] = i;
}

std::optional<SettingAt> SettingsText::find(std::string_view section, std::string_view name) const {
  const auto id = sectionOf(section);
  if (!id) return std::nullopt;
  const auto at = counting(*id, std::string(name));
  if (!at) return std::nullopt;
  return SettingAt{static_cast<int>(*at) + 1, lines_[*at].value};
}

std::vector<std::string> SettingsText::names(std::string_view section) const {
  std::vector<std::string> found;
  const auto id = sectionOf(section);
  if (!id) return found;
  for (const Line& line : lines_)
    if (line.counts && line.section == *id) found.push_back(line.name);
  return found;
}

std::string SettingsText::lineEnd() const {
  for (const Line& line : lines_)
    if (!line.end.empty()) return line.end;
  return "\n";
}

void SettingsText::insertLine(std::size_t at, Line line) {
  // The line before it gets a line end if it had none (the file's last).
  if (at > 0 && lines_[at - 1].end.empty()) lines_[at - 1].end = lineEnd();
  line.end = lineEnd();
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
  indexCountingLines();
}

void SettingsText::set(std::string_view section, std::string_view name, const SettingValue& value,
                       std::string_view comment) {
  const std::string valueText = settingValueText(value);
  const SectionId id = sectionNamed(std::string(section));
  if (const auto at = counting(id, std::string(name))) {
    Line& line = lines_[*at];
    line.text.replace(line.valueBegin, line.valueEnd - line.valueBegin, valueText);
    line.valueEnd = line.valueBegin + valueText.size();
    line.value = value;
    return;
  }
  Line fresh;
  fresh.section = id;
  fresh.name = std::string(name);
  fresh.counts = true;
  fresh.value = value;
  fresh.text = fresh.name + " = ";
  fresh.valueBegin = fresh.text.size();
  fresh.text += valueText;
  fresh.valueEnd = fresh.text.size();
  if (!comment.empty()) fresh.text += "  # " + std::string(comment);
  // A line of the name that could not be read gives way to the new one.
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].damaged && lines_[i].section == id && lines_[i].name == name) {
      fresh.end = lines_[i].end;
      lines_[i] = std::move(fresh);
      countingLines_[id][lines_[i].name] = i;
      return;
    }
  }
  // After the last line of the section that is not blank, else a new section
  // at the end.
  std::optional<std::size_t> after;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const Line& line = lines_[i];
    if (line.section != id) continue;
    if (!(line.header || !line.name.empty() || line.damaged)) continue;
    after = i + 1;
  }
  if (!after && section.empty()) after = 0;
  if (!after) {
    if (!lines_.empty() && !lines_.back().text.empty()) insertLine(lines_.size(), Line{});
    Line header;
    header.text = "[" + std::string(section) + "]";
    header.section = id;
    header.header = true;
    insertLine(lines_.size(), std::move(header));
    after = lines_.size();
  }
  insertLine(*after, std::move(fresh));
}

void SettingsText::appendLine(std::string_view text) {
  Line line;
  line.text = std::string(text);
  line.section = lines_.empty() ? 0 : lines_.back().section;
  insertLine(lines_.size(), std::move(line));
}

std::string SettingsText::text() const {
  std::string out;
  for (const Line& line : lines_) out += line.text + line.end;
  return out;
}

}  // namespace vx
