#pragma once
// The text of a settings file a person may edit, read and written one line at
// a time so that saving a setting never loses anything else of it. Every line
// is a TOML document of its own, read by the TOML library: a `[section]`
// header, one `name = value` (a value on one line), a comment or nothing. A
// line the library cannot read is noted with its line number and why, and
// takes no part; the other lines stand. Setting a value rewrites only the
// value on its line (the name, the spacing around it and the comment after it
// stay as they are) or, for a setting the file does not hold, adds its line
// with a comment at the end of its section (the section is added when
// missing). Lines the program does not know, comments and line ends stay
// byte for byte. Characters beyond ASCII go to the library as '?' (see
// asciiForTheLibrary): they stand in comments and strings as they are, and a
// text value holding one reads with '?' in its place (no setting takes one).
// A line that nests deeper than the settings do (settings_nesting.h) is
// refused before the library sees it, and a number that is nan or inf is no
// value; both are problems like a line that cannot be read. Reading and
// finding are linear in the file's size, however many names it gives.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace vx {

// A value as a line gives it: true/false, a whole number, a number with a
// fraction, a text, or a list of texts.
using SettingValue = std::variant<bool, std::int64_t, double, std::string, std::vector<std::string>>;

// A line that takes no part, and why (printable, ready for a message).
struct SettingsLineProblem {
  int line = 0;
  std::string message;
};

// A value read from a line.
struct SettingAt {
  int line = 0;
  SettingValue value;
};

class SettingsText {
 public:
  SettingsText() = default;
  // Never fails: what cannot be read is noted in problems().
  static SettingsText parse(std::string_view text);

  // The value of `name` in `section` ("" before any header); nothing when the
  // file holds no readable line for it. A name given twice counts the first
  // time; the later line is a problem.
  std::optional<SettingAt> find(std::string_view section, std::string_view name) const;
  // Every name the file gives in `section`, in the file's order.
  std::vector<std::string> names(std::string_view section) const;
  const std::vector<SettingsLineProblem>& problems() const { return problems_; }

  // Gives `name` in `section` the value (see the top of this file). A line
  // for it that cannot be read is replaced whole. `comment` follows a new
  // line after "  # ".
  void set(std::string_view section, std::string_view name, const SettingValue& value, std::string_view comment = {});
  // A comment or blank line added at the end of the file (a new file's
  // opening words, say).
  void appendLine(std::string_view text);

  std::string text() const;

 private:
  // A section by its place in sections_: each name held once, however
  // many lines are in it.
  using SectionId = std::size_t;
  struct Line {
    std::string text;
    std::string end;  // its line end as written: "\n", "\r\n", "\r" or none
    SectionId section = 0;
    std::string name;            // empty: no setting on this line
    bool header = false;         // a [section] line
    bool damaged = false;        // the library could not read it
    bool counts = false;         // the first readable line of its name
    std::size_t valueBegin = 0;  // the value's bytes in `text`
    std::size_t valueEnd = 0;
    SettingValue value;
  };
  // `header` gets the section's name when the line is a header.
  static Line readLine(std::string text, std::string end, std::string* header, std::string* problem);
  std::string lineEnd() const;
  void insertLine(std::size_t at, Line line);
  SectionId sectionNamed(const std::string& name);
  std::optional<SectionId> sectionOf(std::string_view name) const;
  // The line that counts for `name` in `section`.
  std::optional<std::size_t> counting(SectionId section, const std::string& name) const;
  // After lines moved: where each name's line that counts is.
  void indexCountingLines();

  std::vector<Line> lines_;
  std::vector<SettingsLineProblem> problems_;
  std::vector<std::string> sections_{std::string()};
  std::unordered_map<std::string, SectionId> sectionIds_{{std::string(), 0}};
  // For each section, each name's line that counts (its index in lines_).
  std::vector<std::unordered_map<std::string, std::size_t>> countingLines_{1};
};

// A value as the line of a settings file writes it: true, 7, "largest",
// ["8", "Up"].
std::string settingValueText(const SettingValue& value);

}  // namespace vx
