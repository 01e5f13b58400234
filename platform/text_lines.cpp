/*
 * Cuts text into lines and words, reads numbers strictly and turns arbitrary bytes into
 * displayable text. The splitting and trimming functions return views into the caller's text,
 * which must outlive them. The whole-word number readers refuse leftovers, while integerAt stops
 * at the first character that does not fit and reports the position. Both printable functions run
 * one shared loop, which asks a callback for each next piece and for the number of bytes it
 * consumed.
 */
#include "platform/text_lines.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace vx {

std::optional<std::int64_t> integerAt(std::string_view text, std::size_t& at, int base) {
  // A position equal to the size is allowed: the empty range then fails in from_chars.
  if (at > text.size()) return std::nullopt;
  std::int64_t value = 0;
  const char* first = text.data() + at;
  const auto [end, error] = std::from_chars(first, text.data() + text.size(), value, base);
  if (error != std::errc()) return std::nullopt;
  at += static_cast<std::size_t>(end - first);
  return value;
}

std::optional<std::int64_t> wholeInteger(std::string_view word, int base) {
  std::size_t at = 0;
  const auto value = integerAt(word, at, base);
  // For "12x" integerAt succeeds with 12 but stops at 2 of 3 characters, so the word is refused.
  if (!value || at != word.size()) return std::nullopt;
  return value;
}

std::optional<double> wholeDecimal(std::string_view word) {
  double value = 0.0;
#ifdef __EMSCRIPTEN__
  // The page's C++ library has no from_chars for double. strtod reads the same
  // decimal forms, correctly rounded, once what from_chars would refuse (a
  // leading blank or '+', hexadecimal) is refused first.
  const char first = word.empty() ? ' ' : word.front();
  if (!(std::isdigit(static_cast<unsigned char>(first)) || first == '.' || first == '-')) return std::nullopt;
  if (word.find_first_of("xX") != std::string_view::npos) return std::nullopt;
  // strtod needs a terminating null, which a view does not promise.
  const std::string copy(word);
  char* stop = nullptr;
  // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
  // refuse a good number.
  errno = 0;
  value = std::strtod(copy.c_str(), &stop);
  if (errno == ERANGE || stop != copy.c_str() + copy.size() || !std::isfinite(value)) return std::nullopt;
#else
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  // from_chars accepts "inf" and "nan" as doubles, hence the check for a finite value.
  if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) return std::nullopt;
#endif
  return value;
}

std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find_first_of("\r\n", at);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
    // CR LF ends one line, not two. A line end at the very end adds no empty line: "a\n" gives one
    // line, "a\n\n" gives "a" and an empty one.
    if (end < text.size() && text[end] == '\r' && at < text.size() && text[at] == '\n') ++at;
  }
  return lines;
}

namespace {

std::string hexByte(unsigned char byte) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  return {'\\', 'x', kHex[byte >> 4], kHex[byte & 15]};
}

}  // namespace

// The caller must pass a position inside the text, since the first byte is read unchecked. ASCII
// gives 0 too, so callers handle it themselves.
std::size_t utf8Length(std::string_view text, std::size_t at, std::uint32_t* codePoint) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = 0;
  std::uint32_t code = 0;
  // C0 and C1 are left out because they could only begin overlong forms of ASCII; the later
  // overlong test therefore needs no two-byte case.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07u;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes E9.
    code = (code << 6) | (next & 0x3Fu);
  }
  const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
  const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  if (overlong || surrogate || code > 0x10FFFF) return 0;
  if (codePoint != nullptr) *codePoint = code;
  return length;
}

namespace {
// The length of the UTF-8 character at `at`, if a valid one that is not a
// control character starts there (C1 controls are two bytes, C2 80..9F).
std::size_t printableUtf8Length(std::string_view text, std::size_t at) {
  std::uint32_t code = 0;
  const std::size_t length = utf8Length(text, at, &code);
  return length != 0 && !(code >= 0x80 && code <= 0x9F) ? length : 0;
}

// A piece goes in whole or not at all, so neither an escape nor a UTF-8 character is cut in two.
// The limit does not count the closing note: "ab" and a line feed with limit 3 give "ab... (3
// bytes)", as \x0A needs four more.
template <typename Piece>
std::string printable(std::string_view text, std::size_t limit, Piece piece) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t used = 1;
    const std::string next = piece(text, i, used);
    if (out.size() + next.size() > limit) return out + "... (" + std::to_string(text.size()) + " bytes)";
    out += next;
    i += used;
  }
  return out;
}

}  // namespace

std::string printableExcerpt(std::string_view text, std::size_t limit) {
  return printable(text, limit, [](std::string_view all, std::size_t at, std::size_t&) {
    const auto byte = static_cast<unsigned char>(all[at]);
    // Escaping the backslash itself keeps a literal \x41 in the text distinct from an escaped
    // byte.
    if (byte >= 0x20 && byte < 0x7F && byte != '\\') return std::string(1, static_cast<char>(byte));
    return hexByte(byte);
  });
}

std::string printableMessage(std::string_view text, std::size_t limit) {
  return printable(text, limit, [](std::string_view all, std::size_t at, std::size_t& used) {
    const auto byte = static_cast<unsigned char>(all[at]);
    if (byte >= 0x20 && byte < 0x7F) return std::string(1, static_cast<char>(byte));
    if (const std::size_t length = printableUtf8Length(all, at)) {
      // Moves the shared loop past the whole character; otherwise its continuation bytes would be
      // escaped again one by one.
      used = length;
      return std::string(all.substr(at, length));
    }
    return hexByte(byte);
  });
}

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

std::vector<std::string_view> splitWords(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    const std::size_t start = at;
    while (at < line.size() && line[at] != ' ' && line[at] != '\t') ++at;
    // Blanks at the end of the line leave an empty word here, which is not kept.
    if (at > start) words.push_back(line.substr(start, at - start));
  }
  return words;
}

}  // namespace vx
