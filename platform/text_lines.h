#pragma once
// Splitting the texts that the program and its tools read line by line.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

// The lines of a text without their line ends (LF, CR LF or a lone CR); line
// i of the result is line i + 1 of the text.
std::vector<std::string_view> splitLines(std::string_view text);

// The words of a line, separated by blanks and tabs.
std::vector<std::string_view> splitWords(std::string_view line);
// The text without the blanks and tabs at its ends.
std::string_view trimmed(std::string_view text);

// The integer written at `at` in `base` (10 or 16): an optional '-', then
// digits; no '+', no blanks. On success `at` moves past it; nothing, with `at`
// left alone, when no digit stands there or the value leaves 64 bits.
std::optional<std::int64_t> integerAt(std::string_view text, std::size_t& at, int base = 10);

// The integer that the whole word is, as above; nothing when anything else is
// in it or it is empty.
std::optional<std::int64_t> wholeInteger(std::string_view word, int base = 10);

// The decimal number that the whole word is (digits with or without a point,
// an optional '-' and exponent); nothing for anything else, "inf" and "nan"
// and values beyond a double included.
std::optional<double> wholeDecimal(std::string_view word);

// The length of the well-formed UTF-8 character (2 to 4 bytes) at `at`, or 0;
// its code point in `codePoint` when asked.
std::size_t utf8Length(std::string_view text, std::size_t at, std::uint32_t* codePoint = nullptr);

// A piece of a text fit for a message: printable ASCII as it is, a backslash
// and every other byte as \xNN, cut after `limit` characters of the result
// with "..." and the whole length in bytes.
inline constexpr std::size_t kExcerptLimit = 60;
std::string printableExcerpt(std::string_view text, std::size_t limit = kExcerptLimit);

// A whole message fit for a terminal, whatever outside text it quotes (a path,
// a word of the command line): control characters and bytes that are no
// UTF-8 become \xNN, the rest (UTF-8 letters, backslashes, what
// printableExcerpt made) stays as it is; cut after `limit` bytes like an
// excerpt.
inline constexpr std::size_t kMessageLimit = 1024;
std::string printableMessage(std::string_view text, std::size_t limit = kMessageLimit);

}  // namespace vx
