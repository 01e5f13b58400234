/*
 * Converts between display memory and the bytes of a picture file. Decoding checks the sizes first
 * and touches memory only when they all pass; encoding writes the header in the layout that
 * decoding reads.
 */
#include "machine/picture_file.h"

#include <algorithm>
#include <cstdint>

namespace vx {

namespace {
constexpr std::uint16_t kDisplaySegment = 0xB800;

// Low byte first: 0x00 then 0x40 gives 16384. The casts to unsigned char keep bytes from 0x80 up
// from turning negative where char is signed. The caller makes sure that at + 1 is inside the
// bytes.
std::size_t word(std::string_view bytes, std::size_t at) {
  return static_cast<std::size_t>(static_cast<unsigned char>(bytes[at])) |
         (static_cast<std::size_t>(static_cast<unsigned char>(bytes[at + 1])) << 8);
}

void appendWord(std::string& out, std::size_t value) {
  out.push_back(static_cast<char>(value & 0xFFu));
  out.push_back(static_cast<char>((value >> 8) & 0xFFu));
}
}  // namespace

std::optional<std::string> decodePicture(std::string_view bytes, DisplayMemory& memory) {
  if (bytes.size() < kPictureHeaderBytes) {
    return "is too short for a picture file (" + std::to_string(bytes.size()) + " bytes, the header alone is " +
           std::to_string(kPictureHeaderBytes) + ")";
  }
  const std::size_t length = word(bytes, 5);
  if (length > kDisplayBytes) {
    return "says it holds " + std::to_string(length) + " bytes, more than the " + std::to_string(kDisplayBytes) +
           " of display memory";
  }
  const std::size_t available = bytes.size() - kPictureHeaderBytes;
  if (available < length) {
    return "is shorter than its header says: " + std::to_string(available) + " of " + std::to_string(length) + " bytes";
  }
  // A length below the full size leaves the rest of memory as it was; bytes beyond the length are
  // ignored.
  std::copy_n(reinterpret_cast<const std::uint8_t*>(bytes.data() + kPictureHeaderBytes), length, memory.begin());
  return std::nullopt;
}

std::string encodePicture(const DisplayMemory& memory, std::size_t length) {
  length = std::min(length, kDisplayBytes);
  std::string out;
  out.reserve(kPictureHeaderBytes + length);
  out.push_back(static_cast<char>(0xFD));
  appendWord(out, kDisplaySegment);
  appendWord(out, 0);
  appendWord(out, length);
  out.append(reinterpret_cast<const char*>(memory.data()), length);
  return out;
}

}  // namespace vx
