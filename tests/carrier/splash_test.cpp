// The splash into the sea: the water line sinking, the bands of rising water,
// the bubbles, "SPLASH" and the debriefing; one frame a visible step.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "carrier/carrier.h"
#include "carrier/carrier_pace.h"
#include "machine/screen_reading.h"
#include "tests/carrier/carrier_fixture.h"
#include "tests/support/scripted_run.h"
#include "video/direct_video.h"

namespace vx {
namespace {

using test::CarrierTest;
using test::PixelSet;
using test::ScriptedRun;
using test::viewPixelsOfColour;
using test::viewRow;

constexpr int kSinkRows = 35;  // rows 96..130
constexpr int kBands = 13;
constexpr int kBubbleSteps = 4 * 3 * 19;
constexpr int kSplashFrames = kSinkRows + kBands + kBubbleSteps;
constexpr int kLaunchFrames = 30;

// The last row of each band of the splash picture.
constexpr std::array<int, kBands> kBandEnds = {7, 13, 24, 34, 45, 54, 64, 74, 84, 94, 107, 115, 125};

struct Bubble {
  int x, y, radius;
};

// Where each bubble of the splash stands, in order: four passes of the three
// columns, each rising from row 110 to row 20 in a zigzag that starts to the right.
std::vector<Bubble> expectedBubbles() {
  std::vector<Bubble> out;
  for (int pass = 0; pass < 4; ++pass) {
    for (const auto& [column, radius] : {std::pair{180, 3}, {120, 2}, {140, 3}}) {
      int dx = 1;
      for (int y = 110; y >= 20; y -= 5, dx = -dx) out.push_back({column + dx, y, radius});
    }
  }
  return out;
}

constexpr int kLaunchMs = 20 * kLaunchStepMs + 10 * kBowStepMs;
constexpr int kSplashMs = kSinkRows * kSinkRowMs + kBands * kSplashBandMs + kBubbleSteps * kBubbleStepMs;

// Milliseconds of a clock reading hh:mm:ss.mmm.
int ms(const std::string& clock) {
  return ((std::stoi(clock.substr(0, 2)) * 60 + std::stoi(clock.substr(3, 2))) * 60 + std::stoi(clock.substr(6, 2))) *
             1000 +
         std::stoi(clock.substr(9, 3));
}

PixelSet colourOne(const Screen& screen) {
  PixelSet out;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      if (screen.readPixel(x, y) == 1) out.insert({x, y});
  return out;
}

class SplashTest : public CarrierTest {
 protected:
  // The pixels of rows first..last of the splash picture.
  PixelSet bandPixels(int first, int last) const {
    Screen scratch;
    scratch.setGraphicsMode();
    const auto& t = game.tables.splashTable;
    for (int r = first; r <= last; ++r) {
      const auto i = static_cast<std::size_t>(r);
      scratch.drawLine(t.x1[i], t.y1[i], t.x2[i], t.y2[i], 1);
    }
    return colourOne(scratch);
  }
  PixelSet bubblePixels(const Bubble& b) const {
    Screen scratch;
    scratch.setGraphicsMode();
    scratch.drawArc(b.x, b.y, b.radius, 1, 0.04, static_cast<double>(2.0f * game.flight.piValue));
    return colourOne(scratch);
  }
  PixelSet allColourOne() const { return test::pixelsOfColour(platform.screen().memory(), 1); }
};

TEST_F(SplashTest, EachStepStandsOneFrameAndShowsOnlyItsOwnPicture) {
  viewLine(memory(), 0, 95, 319, 95, 1);  // the horizon the launch left
  const auto bubbles = expectedBubbles();
  int bandFirst = 1;
  onFrame([&](int frame) {
    if (frame <= kSinkRows) {
      // The water line on one row, the row above it and the horizon gone.
      EXPECT_EQ(allColourOne(), viewRow(95 + frame)) << "sink frame " << frame;
    } else if (frame <= kSinkRows + kBands) {
      const int band = frame - kSinkRows;
      const int last = kBandEnds[static_cast<std::size_t>(band - 1)];
      EXPECT_EQ(allColourOne(), bandPixels(bandFirst, last)) << "band " << band;
      bandFirst = last + 1;
    } else {
      // One bubble, the one before it erased.
      const int step = frame - kSinkRows - kBands;
      const Bubble& b = bubbles[static_cast<std::size_t>(step - 1)];
      EXPECT_EQ(allColourOne(), bubblePixels(b)) << "bubble " << step << " at " << b.x << "," << b.y;
    }
  });
  EXPECT_THROW(splashIntoSea(game), DebriefingTransfer);
  std::vector<int> expected(kSinkRows, kSinkRowMs);
  expected.insert(expected.end(), kBands, kSplashBandMs);
  expected.insert(expected.end(), kBubbleSteps, kBubbleStepMs);
  EXPECT_EQ(frameDurations(), expected);
  // Nothing of the splash is left in the view; the text stands above it.
  EXPECT_EQ(allColourOne(), PixelSet{});
  const std::string text = screenText(platform.screen());
  EXPECT_NE(text.find("SPLASH"), std::string::npos);
  EXPECT_EQ(game.flight.crashReason, 0);
  EXPECT_EQ(game.carrier.prevDx, 1);
}

TEST_F(SplashTest, TheBandsBlackenTheCanopyFrameWhereTheyCrossIt) {
  // A frame of colour 3 round a black view.
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      if (!test::isViewPixel(x, y)) platform.setPixel(x, y, 3);
  EXPECT_THROW(splashIntoSea(game), DebriefingTransfer);
  const PixelSet bands = bandPixels(1, 125);
  int blackened = 0, kept = 0;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (test::isViewPixel(x, y)) continue;
      if (bands.count({x, y}) != 0) {
        EXPECT_EQ(pixel(x, y), 0) << x << "," << y;
        ++blackened;
      } else if (y < 80 || y > 88) {  // clear of the text row
        EXPECT_EQ(pixel(x, y), 3) << x << "," << y;
        ++kept;
      }
    }
  }
  EXPECT_GT(blackened, 0);
  EXPECT_GT(kept, 1000);
}

TEST_F(SplashTest, TheLowToneSoundsOnlyWithSoundOn) {
  game.flight.soundOn = 0;
  EXPECT_THROW(splashIntoSea(game), DebriefingTransfer);
  EXPECT_TRUE(backend.tones.empty());
  game.flight.soundOn = 1;
  EXPECT_THROW(splashIntoSea(game), DebriefingTransfer);
  EXPECT_EQ(backend.tones, std::vector<int>{0});
}

// Through the whole program: a launch with the throttle one step short, or at
// idle, plays the launch and the splash, shows "SPLASH", then the debriefing,
// which writes the record back; no crash report, no crash reason.
TEST(SplashRun, TooLittleThrottleSinksAndEndsInTheDebriefing) {
  for (const char* opening : {"key 9 40\n", ""}) {
    ScriptedRun run;
    run.writeFile("PLAYER.DAT", " 1 \r\nACE\r\nAIRMAN\r\n5\r\n");
    const std::string script = test::startFlight() + opening + "key L\ndump pressed\nwait " +
                               std::to_string(kLaunchFrames + kSplashFrames + 1) +
                               "\nshot splash\ndump splash\nprompt\nshot debriefed\ndump debriefed\nline n\n";
    ASSERT_EQ(run.run(script), 0) << opening;
    const auto splash = run.shotText("splash");
    ASSERT_GT(splash.size(), 9u);
    EXPECT_EQ(splash[9].substr(17, 6), "SPLASH") << opening;
    // The launch (1 s) and the splash's frames moved the clock: the text is up
    // one wait turn after the last bubble.
    EXPECT_EQ(ms(run.dump("splash")["clock"]) - ms(run.dump("pressed")["clock"]), kLaunchMs + kSplashMs + 10);
    EXPECT_GE(kSplashMs, 5000);  // several seconds of sinking and bubbles
    EXPECT_EQ(run.shotText("debriefed")[15], "Would you like to play again (Y or N)?");
    for (const auto& row : run.shotText("debriefed")) EXPECT_EQ(row.find("CRASHED"), std::string::npos);
    EXPECT_EQ(run.dump("debriefed")["crashReason"], 0);
    EXPECT_EQ(run.file("PLAYER.DAT"), " 1 \r\nACE\r\nAIRMAN\r\n 5\r\n") << "the record is written back";
  }
}

TEST(SplashRun, WithSoundOnTheLowToneStartsAsTheLaunchEnds) {
  ScriptedRun run;
  run.writeFile("PLAYER.DAT", " 1 \r\nACE\r\nAIRMAN\r\n5\r\n");
  ASSERT_EQ(run.run(test::startFlight("5", "y") + "key 9 40\nkey L\ndump pressed\nprompt\nline n\n"), 0);
  const int pressed = ms(run.dump("pressed")["clock"]);
  // The lowest tone as the launch ends, and no other while the splash plays.
  std::vector<std::string> during;
  for (const auto& line : run.lines("speaker.txt")) {
    const int at = ms(line);
    if (at >= pressed + kLaunchMs && at <= pressed + kLaunchMs + kSplashMs) during.push_back(line.substr(12));
  }
  EXPECT_EQ(during, std::vector<std::string>{" speakerTone 0"});
}

}  // namespace
}  // namespace vx
