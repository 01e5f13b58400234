#pragma once
// Reading the readable sources of data/ for the build-time generators: a file as
// numbered lines with '#' comments and blank lines removed, a cursor that takes
// one line apart token by token, and complaints that name the file and the line.
// Any fault ends the generator with a message; nothing half-written is left.

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vx::tools {

class SourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct SourceLine {
  int number = 0;    // 1-based line number in the file
  std::string text;  // the line without its comment and surrounding blanks
};

class SourceText {
 public:
  static SourceText load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SourceError(path + ": cannot be read");
    SourceText source;
    source.path_ = path;
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
      ++number;
      if (const auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
      const std::string text = trimmedLine(raw);
      if (!text.empty()) source.lines_.push_back(SourceLine{number, text});
    }
    if (in.bad()) throw SourceError(path + ": read error");
    return source;
  }

  const std::string& path() const { return path_; }
  const std::vector<SourceLine>& lines() const { return lines_; }

  [[noreturn]] void fail(const SourceLine& line, const std::string& message) const {
    throw SourceError(path_ + ":" + std::to_string(line.number) + ": " + message);
  }
  [[noreturn]] void fail(const std::string& message) const { throw SourceError(path_ + ": " + message); }

  static std::string trimmedLine(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return std::string(text.substr(first, last - first + 1));
  }

 private:
  std::string path_;
  std::vector<SourceLine> lines_;
};

// Takes one source line apart. Blanks between tokens are skipped everywhere.
class LineReader {
 public:
  LineReader(const SourceText& source, const SourceLine& line) : source_(source), line_(line) {}

  bool atEnd() {
    skipBlanks();
    return pos_ >= line_.text.size();
  }

  bool accept(char c) {
    skipBlanks();
    if (pos_ < line_.text.size() && line_.text[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }

  void expect(char c, std::string_view what) {
    if (!accept(c)) fail("expected '" + std::string(1, c) + "' " + std::string(what));
  }

  // A word of letters, digits and '-' (names, keywords).
  std::string word(std::string_view what) {
    skipBlanks();
    const std::size_t start = pos_;
    while (pos_ < line_.text.size() && isWordChar(line_.text[pos_])) ++pos_;
    if (pos_ == start) fail("expected " + std::string(what));
    return line_.text.substr(start, pos_ - start);
  }

  bool acceptWord(std::string_view expected) {
    skipBlanks();
    const std::size_t saved = pos_;
    std::size_t end = pos_;
    while (end < line_.text.size() && isWordChar(line_.text[end])) ++end;
    if (std::string_view(line_.text).substr(saved, end - saved) == expected) {
      pos_ = end;
      return true;
    }
    return false;
  }

  void expectWord(std::string_view expected) {
    if (!acceptWord(expected)) fail("expected \"" + std::string(expected) + "\"");
  }

  // An unsigned decimal number within [min, max].
  int integer(int min, int max, std::string_view what) {
    skipBlanks();
    const std::size_t start = pos_;
    long value = 0;
    while (pos_ < line_.text.size() && isDigit(line_.text[pos_])) {
      value = value * 10 + (line_.text[pos_] - '0');
      if (value > 1000000) break;
      ++pos_;
    }
    if (pos_ == start) fail("expected " + std::string(what));
    if (value < min || value > max) {
      fail(std::string(what) + " " + std::to_string(value) + " is outside " + std::to_string(min) + ".." +
           std::to_string(max));
    }
    return static_cast<int>(value);
  }

  // A byte written as exactly two hexadecimal digits.
  int hexByte(std::string_view what) {
    skipBlanks();
    int value = 0;
    for (int i = 0; i < 2; ++i) {
      const int digit = pos_ < line_.text.size() ? hexDigit(line_.text[pos_]) : -1;
      if (digit < 0) fail("expected " + std::string(what) + " as two hexadecimal digits");
      value = value * 16 + digit;
      ++pos_;
    }
    if (pos_ < line_.text.size() && hexDigit(line_.text[pos_]) >= 0) {
      fail(std::string(what) + " has more than two hexadecimal digits");
    }
    return value;
  }

  // "a" or "a-b"; the second number may be smaller when descending is allowed.
  struct Range {
    int first = 0;
    int last = 0;
  };
  Range range(int min, int max, std::string_view what, bool descendingAllowed = false) {
    Range result;
    result.first = integer(min, max, what);
    result.last = result.first;
    if (accept('-')) result.last = integer(min, max, what);
    if (!descendingAllowed && result.last < result.first) {
      fail(std::string(what) + " range " + std::to_string(result.first) + "-" + std::to_string(result.last) +
           " runs backwards");
    }
    return result;
  }

  // The rest of the line as it stands (blanks skipped before it).
  std::string rest() {
    skipBlanks();
    std::string text = line_.text.substr(pos_);
    pos_ = line_.text.size();
    return text;
  }

  void expectEnd() {
    if (!atEnd()) fail("unexpected \"" + line_.text.substr(pos_) + "\"");
  }

  [[noreturn]] void fail(const std::string& message) const { source_.fail(line_, message); }

 private:
  static bool isDigit(char c) { return c >= '0' && c <= '9'; }
  static bool isWordChar(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
  }
  static int hexDigit(char c) {
    if (isDigit(c)) return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  }
  void skipBlanks() {
    while (pos_ < line_.text.size() && (line_.text[pos_] == ' ' || line_.text[pos_] == '\t')) ++pos_;
  }

  const SourceText& source_;
  const SourceLine& line_;
  std::size_t pos_ = 0;
};

// Writes the whole text under a temporary name and renames it into place, so a
// failed run never leaves a truncated file that looks up to date.
inline void writeGeneratedFile(const std::string& path, const std::string& text) {
  const std::string temporary = path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) throw SourceError(temporary + ": cannot be written");
    out << text;
    out.flush();
    if (!out) throw SourceError(temporary + ": write error");
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    throw SourceError(path + ": cannot be replaced");
  }
}

inline std::string hex2(int value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text = "0x";
  text += kDigits[(value >> 4) & 15];
  text += kDigits[value & 15];
  return text;
}

}  // namespace vx::tools
