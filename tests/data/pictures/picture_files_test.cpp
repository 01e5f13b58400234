// The two picture files as files: the period's full-screen format, the whole
// of display memory, and pictures that are more than a blank screen.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "tests/data/pictures/cockpit_picture.h"

namespace vx {
namespace {

using test::builtDataFile;
using test::loadPicture;
using test::pixel;

TEST(PictureFiles, AreFullScreenPicturesOfTheWholeDisplayMemory) {
  for (const char* name : {"INTRO.", "COCKPIT."}) {
    std::string problem;
    const auto bytes = readWholeFile(builtDataFile(name), &problem);
    ASSERT_TRUE(bytes) << name << " " << problem;
    ASSERT_EQ(bytes->size(), kPictureHeaderBytes + kDisplayBytes) << name;
    EXPECT_EQ(static_cast<unsigned char>((*bytes)[0]), 0xFD) << name;
    const auto length = static_cast<unsigned char>((*bytes)[5]) | (static_cast<unsigned char>((*bytes)[6]) << 8);
    EXPECT_EQ(static_cast<std::size_t>(length), kDisplayBytes) << name;
  }
}

TEST(PictureFiles, BothPicturesUseAllFourColours) {
  for (const char* name : {"INTRO.", "COCKPIT."}) {
    const Screen picture = loadPicture(name);
    std::array<int, 4> count{};
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x) ++count[static_cast<std::size_t>(pixel(picture, x, y))];
    for (std::size_t colour = 0; colour < 4; ++colour)
      EXPECT_GT(count[colour], kScreenWidth * kScreenHeight / 100) << name << ": colour " << colour << " hardly used";
  }
}

}  // namespace
}  // namespace vx
