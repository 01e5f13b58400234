#pragma once
// The state of a run as a recording checks it: every field the game names to
// a dump (and the dump's passes, flights and screen mode), and display memory
// in eight bands of 25 rows. Each field and band gets a digit of its own (one
// of 64 characters, so that a change is told with 63 chances in 64), and all of
// it together one 64-bit hash.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

class Platform;

inline constexpr int kScreenBands = 8;
inline constexpr int kRowsPerBand = 25;

struct StateHash {
  std::uint64_t hash = 0;
  std::string digits;  // one a field, then one a band of display memory
};

StateHash hashState(const Platform& platform);
// The fields' names in the order of the digits, without the bands.
std::vector<std::string> stateFieldNames(const Platform& platform);
// What the digit at `index` stands for: a field's name or a band's rows.
std::string digitName(const std::vector<std::string>& fields, std::size_t index);

// 64-bit FNV-1a, the hash of recordings, for any bytes.
std::uint64_t hashBytes(std::string_view bytes, std::uint64_t seed = 14695981039346656037ull);
std::string hexHash(std::uint64_t hash);

}  // namespace vx
