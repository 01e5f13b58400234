// Turns the readable 8 x 8 font (data/font/font8x8.txt) into a C++ source
// defining vx::kFontGlyphs.
//
//   voranex_font_to_cpp <font8x8.txt> <output.cpp>
//
// The text holds one block per character code 0x20..0x7F, each exactly once:
// a header "0xNN c" (c the character itself, "space" for 0x20, "box" for the
// substitute glyph 0x7F), then 8 rows of 8 characters, X set and . clear.
// Lines starting with # are comments; blank lines may separate blocks.
//
// Any fault stops the tool with "file:line: what is wrong" and exit code 1,
// before the output is touched. Besides the syntax it checks what text on the
// screen relies on: space is blank, every other glyph has a pixel, and no two
// glyphs are alike, so a character can always be told from its picture.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kFirstCode = 0x20;
constexpr int kLastCode = 0x7F;
constexpr int kCodeCount = kLastCode - kFirstCode + 1;
constexpr int kRows = 8;
constexpr int kColumns = 8;

using GlyphRows = std::array<std::uint8_t, kRows>;

struct GlyphEntry {
  GlyphRows rows{};
  int headerLine = 0;  // 0: not defined yet
};

// A fault in the input; line 0 means the file as a whole.
class FontError : public std::runtime_error {
 public:
  FontError(int line, const std::string& message) : std::runtime_error(message), line_(line) {}
  int line() const { return line_; }

 private:
  int line_;
};

std::string hexCode(int code) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", code);
  return text;
}

// The name a block header must give after the code.
std::string expectedLabel(int code) {
  if (code == 0x20) return "space";
  if (code == 0x7F) return "box";
  return std::string(1, static_cast<char>(code));
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Parses "0xNN label" and returns the code.
int parseHeader(const std::string& text, int line) {
  const bool shaped = text.size() >= 5 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X') &&
                      hexDigit(text[2]) >= 0 && hexDigit(text[3]) >= 0 && text[4] == ' ';
  if (!shaped) {
    throw FontError(
        line, "expected a block header \"0xNN c\" (two hex digits, a blank, the character), found \"" + text + "\"");
  }
  const int code = hexDigit(text[2]) * 16 + hexDigit(text[3]);
  if (code < kFirstCode || code > kLastCode) {
    throw FontError(line, "code " + hexCode(code) + " is outside 0x20..0x7F");
  }
  const std::string label = text.substr(5);
  if (label != expectedLabel(code)) {
    throw FontError(
        line, "header of " + hexCode(code) + " names \"" + label + "\", expected \"" + expectedLabel(code) + "\"");
  }
  return code;
}

std::uint8_t parseRow(const std::string& text, int line) {
  if (text.size() != static_cast<std::size_t>(kColumns)) {
    throw FontError(line, "glyph row has " + std::to_string(text.size()) + " characters, expected 8 of X or .");
  }
  unsigned bits = 0;
  for (std::size_t column = 0; column < text.size(); ++column) {
    const char c = text[column];
    if (c != 'X' && c != '.') {
      throw FontError(line, "glyph row has '" + std::string(1, c) + "' in column " + std::to_string(column + 1) +
                                ", expected X or .");
    }
    bits = (bits << 1) | (c == 'X' ? 1u : 0u);
  }
  return static_cast<std::uint8_t>(bits);
}

bool isBlank(const GlyphRows& rows) {
  for (const std::uint8_t row : rows) {
    if (row != 0) return false;
  }
  return true;
}

constexpr int kNoBlock = -1;

std::array<GlyphEntry, kCodeCount> parseFont(std::istream& in) {
  std::array<GlyphEntry, kCodeCount> glyphs{};
  int openCode = kNoBlock;  // code of the block being read
  int rowsRead = 0;
  int lineNumber = 0;
  std::string text;
  while (std::getline(in, text)) {
    ++lineNumber;
    if (!text.empty() && text.back() == '\r') text.pop_back();  // tolerate CRLF checkouts
    if (!text.empty() && text[0] == '#') continue;
    if (openCode != kNoBlock) {
      if (text.empty()) {
        throw FontError(lineNumber, "blank line inside the block of " + hexCode(openCode) + ", which has " +
                                        std::to_string(rowsRead) + " of 8 rows");
      }
      glyphs[static_cast<std::size_t>(openCode - kFirstCode)].rows[static_cast<std::size_t>(rowsRead)] =
          parseRow(text, lineNumber);
      if (++rowsRead == kRows) openCode = kNoBlock;
      continue;
    }
    if (text.empty()) continue;
    const int code = parseHeader(text, lineNumber);
    GlyphEntry& entry = glyphs[static_cast<std::size_t>(code - kFirstCode)];
    if (entry.headerLine != 0) {
      throw FontError(lineNumber,
                      hexCode(code) + " is defined twice, first on line " + std::to_string(entry.headerLine));
    }
    entry.headerLine = lineNumber;
    openCode = code;
    rowsRead = 0;
  }
  if (openCode != kNoBlock) {
    throw FontError(lineNumber, "file ends inside the block of " + hexCode(openCode) + ", which has " +
                                    std::to_string(rowsRead) + " of 8 rows");
  }
  return glyphs;
}

void checkFont(const std::array<GlyphEntry, kCodeCount>& glyphs) {
  std::string missing;
  for (int code = kFirstCode; code <= kLastCode; ++code) {
    if (glyphs[static_cast<std::size_t>(code - kFirstCode)].headerLine == 0) missing += " " + hexCode(code);
  }
  if (!missing.empty()) throw FontError(0, "no glyph for" + missing);

  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    const GlyphEntry& glyph = glyphs[i];
    const int code = static_cast<int>(i) + kFirstCode;
    if (code == 0x20 && !isBlank(glyph.rows)) {
      throw FontError(glyph.headerLine, "the space glyph must be blank");
    }
    if (code != 0x20 && isBlank(glyph.rows)) {
      throw FontError(glyph.headerLine, "glyph of " + hexCode(code) + " is blank; only space may be");
    }
    for (std::size_t j = 0; j < i; ++j) {
      if (glyphs[j].rows == glyph.rows) {
        throw FontError(glyph.headerLine, "glyph of " + hexCode(code) + " is the same as that of " +
                                              hexCode(static_cast<int>(j) + kFirstCode) + " on line " +
                                              std::to_string(glyphs[j].headerLine));
      }
    }
  }
}

// The character as a C++ comment shows it; never a trailing backslash, which
// would splice the next line into the comment.
std::string commentLabel(int code) {
  if (code == 0x20) return "space";
  if (code == 0x7F) return "substitute box";
  return "'" + std::string(1, static_cast<char>(code)) + "'";
}

std::string generateSource(const std::array<GlyphEntry, kCodeCount>& glyphs, const std::string& inputName) {
  std::ostringstream out;
  out << "// Generated by voranex_font_to_cpp from " << inputName << "; edit that file, not this one.\n"
      << "#include \"machine/font.h\"\n\n"
      << "namespace vx {\n\n"
      << "const std::array<Glyph, kGlyphCount> kFontGlyphs = {{\n";
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    const int code = static_cast<int>(i) + kFirstCode;
    out << "    {{";
    for (std::size_t row = 0; row < glyphs[i].rows.size(); ++row) {
      out << (row == 0 ? "" : ", ") << hexCode(glyphs[i].rows[row]);
    }
    out << "}},  // " << hexCode(code) << ' ' << commentLabel(code) << '\n';
  }
  out << "}};\n\n"
      << "}  // namespace vx\n";
  return out.str();
}

std::string fileName(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: voranex_font_to_cpp <font8x8.txt> <output.cpp>\n";
    return 1;
  }
  const std::string inputPath = argv[1];
  const std::string outputPath = argv[2];

  std::ifstream in(inputPath);
  if (!in) {
    std::cerr << inputPath << ": cannot open the font text\n";
    return 1;
  }
  std::string source;
  try {
    const auto glyphs = parseFont(in);
    if (in.bad()) throw FontError(0, "read error");
    checkFont(glyphs);
    source = generateSource(glyphs, fileName(inputPath));
  } catch (const FontError& error) {
    std::cerr << inputPath;
    if (error.line() > 0) std::cerr << ':' << error.line();
    std::cerr << ": " << error.what() << '\n';
    return 1;
  }

  std::ofstream out(outputPath, std::ios::binary | std::ios::trunc);
  out << source;
  out.close();
  if (!out) {
    std::cerr << outputPath << ": cannot write the generated source\n";
    std::remove(outputPath.c_str());
    return 1;
  }
  return 0;
}
