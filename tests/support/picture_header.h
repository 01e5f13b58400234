#pragma once
// The 7-byte header of a picture file with any length, for tests that make
// pictures a byte at a time (damaged ones among them).

#include <cstddef>
#include <string>

namespace vx::test {

inline std::string pictureHeader(std::size_t length) {
  std::string header{'\xFD', '\x00', '\xB8', '\x00', '\x00'};
  header.push_back(static_cast<char>(length & 0xFF));
  header.push_back(static_cast<char>((length >> 8) & 0xFF));
  return header;
}

}  // namespace vx::test
