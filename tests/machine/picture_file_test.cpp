/*
 * Checks decodePicture and encodePicture on byte strings built in place, mostly a header stating a
 * data length and then patterned data. Decoding yields no value on success and a fault text on
 * refusal. Memory is prefilled with a marker byte, which shows what decoding wrote or left alone.
 */
#include <gtest/gtest.h>

#include "machine/picture_file.h"
#include "tests/support/picture_header.h"

namespace vx {
namespace {

std::string header(std::size_t length) { return test::pictureHeader(length); }

std::string pattern(std::size_t length) {
  std::string bytes;
  // 31 is odd, so 256 bytes in a row all differ: 7, 38, 69, and at i = 9 the sum 286 wraps to 30.
  for (std::size_t i = 0; i < length; ++i) bytes.push_back(static_cast<char>(i * 31 + 7));
  return bytes;
}

TEST(PictureFile, LoadsThePeriodVariants) {
  struct Case {
    const char* what;
    std::string bytes;
    std::size_t copied;
  };
  const Case cases[] = {
      {"full", header(16384) + pattern(16384), 16384},
      {"trailing Ctrl-Z", header(16384) + pattern(16384) + "\x1A", 16384},
      {"stops after the last odd row", header(16192) + pattern(16192) + "\x1A", 16192},
      {"any first byte", std::string(1, '\0') + header(100).substr(1) + pattern(100), 100},
  };
  for (const auto& c : cases) {
    DisplayMemory memory{};
    memory.fill(0xEE);
    EXPECT_FALSE(decodePicture(c.bytes, memory)) << c.what;
    const std::string expected = pattern(c.copied);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), reinterpret_cast<const char*>(memory.data()))) << c.what;
    // A full picture has no byte after it to check. After 16192 bytes the marker must remain,
    // where a copied Ctrl-Z would leave 0x1A.
    if (c.copied < kDisplayBytes) {
      EXPECT_EQ(memory[c.copied], 0xEE) << c.what;
    }
  }
}

TEST(PictureFile, RefusesDamagedFilesWithoutTouchingTheScreen) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* says;
  };
  const Case cases[] = {
      {"empty", "", "too short"},
      {"header cut", header(16384).substr(0, 5), "too short"},
      {"data cut", header(16384) + pattern(9000), "shorter than its header"},
      {"too long", header(20000) + pattern(20000), "more than"},
  };
  for (const auto& c : cases) {
    DisplayMemory memory{};
    memory.fill(0x55);
    const auto fault = decodePicture(c.bytes, memory);
    // Stops here on a missing fault, because the next line dereferences it.
    ASSERT_TRUE(fault) << c.what;
    EXPECT_NE(fault->find(c.says), std::string::npos) << c.what << ": " << *fault;
    EXPECT_TRUE(std::all_of(memory.begin(), memory.end(), [](std::uint8_t b) { return b == 0x55; })) << c.what;
  }
}

TEST(PictureFile, EncodesWhatItDecodes) {
  DisplayMemory memory{};
  // The high byte of the index is mixed in, so bytes 0 and 256 hold 0 and 1 and a block shifted by
  // 256 shows.
  for (std::size_t i = 0; i < memory.size(); ++i) memory[i] = static_cast<std::uint8_t>(i ^ (i >> 8));
  DisplayMemory back{};
  ASSERT_FALSE(decodePicture(encodePicture(memory), back));
  EXPECT_EQ(back, memory);
}

}  // namespace
}  // namespace vx
