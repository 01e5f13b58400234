#pragma once
// Full-screen picture files: one byte 0xFD (any value is accepted), then the
// segment, the offset and the length n as 16-bit little-endian words, then n
// bytes copied into display memory from its start. Files of the period often
// end in one extra byte 0x1A after the data; some carry only 16192 bytes.

#include <optional>
#include <string>
#include <string_view>

#include "machine/display_memory.h"

namespace vx {

inline constexpr std::size_t kPictureHeaderBytes = 7;

// Checks the bytes of a picture file and copies its data into `memory`.
// On a fault nothing is copied and the reason is returned.
std::optional<std::string> decodePicture(std::string_view bytes, DisplayMemory& memory);

// The picture file for `length` bytes of display memory.
std::string encodePicture(const DisplayMemory& memory, std::size_t length = kDisplayBytes);

}  // namespace vx
