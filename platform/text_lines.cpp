#include "platform/text_lines.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace vx {

std::optional<std::int64_t> integerAt(std::string_view text, std::size_t& at, int base) {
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
  const std::string copy(word);
  char* stop = nullptr;
  errno = 0;
  value = std::strtod(copy.c_str(), &stop);
  if (errno == ERANGE || stop != copy.c_str() + copy.size() || !std::isfinite(value)) return std::nullopt;
#else
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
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
    if (end < text.size() && text[end] == '\r' && at < text.size() && text[at] == '\n') ++at;
  }
  return lines;
}

std::string printableExcerpt(std::string_view text, std::size_t limit) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    std::string piece;
    if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
      piece.push_back(static_cast<char>(byte));
    } else {
      piece = {'\\', 'x', kHex[byte >> 4], kHex[byte & 15]};
    }
    if (out.size() + piece.size() > limit) {
      return out + "... (" + std::to_string(text.size()) + " bytes)";
    }
    out += piece;
  }
  return out;
}

std::vector<std::string_view> splitWords(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    const std::size_t start = at;
    while (at < line.size() && line[at] != ' ' && line[at] != '\t') ++at;
    if (at > start) words.push_back(line.substr(start, at - start));
  }
  return words;
}

}  // namespace vx
