#pragma once
// The flight manual as the tests read it: its lines as they stand, and its
// prose with every run of blanks and line ends made one blank, so that a
// sentence is found wherever the lines break it. The figures the flights
// check are taken from the prose, so that the manual and the game cannot
// drift apart unnoticed.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace vx::test {

inline std::filesystem::path manualSource() {
  return std::filesystem::path(VORANEX_SOURCE_DIR) / "data" / "doc" / "VORANEX.DOC";
}

inline std::string readWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class ManualText {
 public:
  ManualText() : raw_(readWhole(manualSource())) { prose_ = std::regex_replace(raw_, std::regex(R"(\s+)"), " "); }

  const std::string& raw() const { return raw_; }
  const std::string& prose() const { return prose_; }

  // The manual's lines, without their line ends.
  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < raw_.size()) {
      const std::size_t end = raw_.find('\n', start);
      out.push_back(raw_.substr(start, end == std::string::npos ? std::string::npos : end - start));
      if (end == std::string::npos) break;
      start = end + 1;
    }
    return out;
  }

  // The groups of the first match of `pattern` in the prose, as numbers
  // (digits or the words one to fourteen); a pattern the manual does not
  // match fails the test that asked and gives zeros.
  std::vector<double> figures(const std::string& pattern) const {
    std::smatch match;
    if (!std::regex_search(prose_, match, std::regex(pattern))) {
      ADD_FAILURE() << "the manual does not say: " << pattern;
      return std::vector<double>(16, 0.0);
    }
    std::vector<double> out;
    for (std::size_t i = 1; i < match.size(); ++i) out.push_back(number(match[i].str()));
    return out;
  }
  double figure(const std::string& pattern) const { return figures(pattern)[0]; }
  int whole(const std::string& pattern) const { return static_cast<int>(figure(pattern)); }

  // The first group of the first match of `pattern`, as text.
  std::string text(const std::string& pattern) const {
    std::smatch match;
    if (!std::regex_search(prose_, match, std::regex(pattern)) || match.size() < 2) {
      ADD_FAILURE() << "the manual does not say: " << pattern;
      return {};
    }
    return match[1].str();
  }

  // Whether the prose holds `phrase` as it stands (blanks as in the prose).
  bool says(const std::string& phrase) const { return prose_.find(phrase) != std::string::npos; }

  // The prose of one chapter: from its heading (e.g. "9. LANDING") to the
  // next chapter's.
  std::string chapter(int number) const {
    const std::regex heading(" " + std::to_string(number) + R"(\. [A-Z][A-Z ,:]+ -{20,})");
    const std::regex next(" " + std::to_string(number + 1) + R"(\. [A-Z][A-Z ,:]+ -{20,})");
    std::smatch from, to;
    if (!std::regex_search(prose_, from, heading)) {
      ADD_FAILURE() << "no chapter " << number;
      return {};
    }
    const std::string rest = from.suffix().str();
    if (!std::regex_search(rest, to, next)) return rest;
    return rest.substr(0, static_cast<std::size_t>(to.position(0)));
  }

  // A figure as the manual writes it: digits, or a word from zero to
  // fourteen.
  static double number(const std::string& text) {
    static const std::vector<std::string> words = {"zero", "one",    "two",    "three",    "four",
                                                   "five", "six",    "seven",  "eight",    "nine",
                                                   "ten",  "eleven", "twelve", "thirteen", "fourteen"};
    for (std::size_t i = 0; i < words.size(); ++i)
      if (text == words[i]) return static_cast<double>(i);
    try {
      return std::stod(text);
    } catch (const std::exception&) {
      ADD_FAILURE() << "not a figure: " << text;
      return 0.0;
    }
  }

 private:
  std::string raw_;
  std::string prose_;
};

}  // namespace vx::test
