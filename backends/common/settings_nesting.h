#pragma once
// How deep a line of a settings file nests, found before the TOML library
// reads it. The library follows a dotted key or a header down one call per
// part and bounds neither, so a line some ten thousand parts deep overflows
// the stack; a line deeper than the settings go is refused unread instead.

#include <string_view>

namespace vx {

// The settings nest one level: a [section] header, or a value that is a list.
inline constexpr int kDeepestSettingsLine = 1;

// The levels of tables and arrays the line holds below the file's top: a
// [section] header 1 ([[list]] 2), each part of a dotted key after its first
// 1, each array or inline table 1 more than what holds it (the dotted keys
// within an inline table counted the same). Strings and the comment hold
// none, whatever brackets or dots are in them. Counted up to `limit + 1`
// only, so the work stops early on a deep line.
int settingsLineDepth(std::string_view line, int limit);

}  // namespace vx
