// Damaged and missing sector map files: the flight goes on, what can be read is
// drawn, each problem is told once a run naming the file and the line, and the
// pilot record is never touched.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "flight/loop/main_loop.h"
#include "instruments/instrument_tables.h"
#include "map/sector_file.h"
#include "tests/map/map_fixture.h"

namespace vx {
namespace {

// A level line with both ends lit: x runs from 160 to 200, so 200 - 160 + 1 = 41 pixels.
constexpr const char* kGood = "160,140,200,140,2";  // 41 pixels in the window
constexpr int kGoodPixels = 41;
// Written and read back in binary, so even a changed line end would show up as a touched record.
const std::string kRecord = "1\r\nMAVERICK\r\nAIRMAN\r\n 12\r\n";

// The base fixture's constructor has already started a flight when this one sets the instruments
// up and plants the pilot record.
class DamagedSectorFileTest : public test::MapTest {
 protected:
  DamagedSectorFileTest() {
    setUpFlying();
    writeFile("PLAYER.DAT", kRecord);
  }
  // Must be called again after each startFlight() that is followed by passes, because that resets
  // the flight's variables, these settings among them.
  void setUpFlying() {
    loadInstrumentTables(game);
    game.flight.skillLevel = 5;
    game.flight.rollSensitivity = 0.005f;
  }
  // Keys are typed into the buffer before the pass runs, so that this same pass can take them.
  void pass(const std::string& keys = "") {
    for (const char c : keys) platform.keyBuffer().type(c);
    runPass(game);
  }
  // Magnified and flown on, reduced and magnified again: three reads of the file.
  void flyMagnified() {
    for (int i = 0; i < 12; ++i) pass();
    pass("N");
    pass("M");
    for (int i = 0; i < 12; ++i) pass();
  }
};

// The size of problemLines is the number of messages expected. An entry of 0 means the problem
// belongs to the file as a whole, and no line number is looked for.
struct DamageCase {
  const char* name;
  std::optional<std::string> file;  // nothing: no SW at all
  int litPixels;                    // in the window once magnified
  std::vector<int> problemLines;
};

std::string line(int n) { return ", line " + std::to_string(n) + ": "; }

TEST_F(DamagedSectorFileTest, TheFlightGoesOnWithWhatCanBeReadAndEachProblemIsToldOnce) {
  const std::string good = std::string(kGood) + "\r\n";
  // A bad count gives up the whole file, even with a good line after it, while a bad segment line
  // costs only itself and the next one is still drawn. The binary case passes its length, 16 with
  // the closing NUL, because a string built without one would stop at the first NUL and be empty.
  const std::vector<DamageCase> cases = {
      {"missing", std::nullopt, 0, {0}},
      {"too large to be a map", "1\r\n" + good + std::string(kMaxSectorFileBytes, ' '), 0, {0}},
      {"empty", "", 0, {0}},
      {"binary rubbish", std::string("\0\xff\x13,,,\x1b[2J\r\n\0\0,", 16), 0, {1}},
      {"a count that is no number", "ten\r\n" + good, 0, {1}},
      {"a negative count", "-1\r\n" + good, 0, {1}},
      {"a count beyond the lines present", "5\r\n" + good, kGoodPixels, {1}},
      {"fewer than four commas", "2\r\n160,150,200\r\n" + good, kGoodPixels, {2}},
      {"a field that is no number", "2\r\n160,1x0,200,150,2\r\n" + good, kGoodPixels, {2}},
      {"a coordinate outside 16 bits", "2\r\n160,150,99999,150,2\r\n" + good, kGoodPixels, {2}},
      {"colour 3", "2\r\n160,150,200,150,3\r\n" + good, kGoodPixels, {2}},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.name);
    startFlight();
    setUpFlying();
    // What has been told outlives startFlight(), so it is cleared by hand; otherwise a problem met
    // in an earlier case could go unreported in this one.
    game.sectorFileNotices = {};
    backend.problems.clear();
    // Without this the missing-file case would find the SW left by the fixture or by the case
    // before.
    std::filesystem::remove(dir / "SW");
    if (c.file) writeFile("SW", *c.file);

    zoomMapIn(game);
    EXPECT_EQ(litWindowPixels(), c.litPixels);
    EXPECT_TRUE(frameIsWhole());
    // An ASSERT, since the loop below indexes the messages by this count.
    ASSERT_EQ(backend.problems.size(), c.problemLines.size());
    for (std::size_t i = 0; i < c.problemLines.size(); ++i) {
      const std::string& message = backend.problems[i];
      EXPECT_EQ(message.rfind("The sector map ", 0), 0u) << message;
      EXPECT_NE(message.find("SW"), std::string::npos) << message;
      if (c.problemLines[i] > 0) {
        EXPECT_NE(message.find(line(c.problemLines[i])), std::string::npos) << message;
      }
    }

    EXPECT_NO_THROW(flyMagnified());
    EXPECT_EQ(game.map.mapZoom, 2);
    // 12 passes, one for N, one for M and 12 more make 26; the direct zoomMapIn() above is no
    // pass.
    EXPECT_EQ(game.flight.frameCount, 26);                      // every pass flew
    EXPECT_EQ(backend.problems.size(), c.problemLines.size());  // not told again
    EXPECT_EQ(readFile("PLAYER.DAT"), kRecord);
  }
}

TEST_F(DamagedSectorFileTest, AProblemIsToldOnceARunNotOnceAFlight) {
  writeFile("SW", "2\r\n1,2\r\n" + std::string(kGood) + "\r\n");
  zoomMapIn(game);
  ASSERT_EQ(backend.problems.size(), 1u);
  startFlight();
  zoomMapIn(game);
  EXPECT_EQ(backend.problems.size(), 1u);
  // Mended and damaged anew in another way: the new problem is news.
  writeFile("SW", "2\r\n1,2,3,4,9\r\n" + std::string(kGood) + "\r\n");
  redrawMap(game);
  EXPECT_EQ(backend.problems.size(), 2u);
}

TEST_F(DamagedSectorFileTest, AFileWrongOnEveryLineDoesNotFloodTheReport) {
  std::string text = "40\r\n";
  for (int i = 0; i < 40; ++i) text += "junk\r\n";
  writeFile("SW", text);
  zoomMapIn(game);
  // Forty bad lines give 11 messages, the last one standing for those not listed.
  ASSERT_EQ(backend.problems.size(), 11u);
  EXPECT_NE(backend.problems.back().find("more problems"), std::string::npos) << backend.problems.back();
  redrawMap(game);
  EXPECT_EQ(backend.problems.size(), 11u);
}

TEST_F(DamagedSectorFileTest, AFileThatCannotBeReadLeavesTheWindowEmptyAndIsToldAsWhatItIs) {
  struct Case {
    const char* what;
    // Must find the path free: create_directory and mkfifo do not report success on something that
    // already exists.
    std::function<bool(const std::filesystem::path&)> plant;  // false: cannot be planted here
    std::string told;
  };
  // Each text is compared whole, path included. The fifo matters for more than its wording: an
  // ordinary blocking open for reading would wait for a writer and hang the flight.
  const Case cases[] = {
      // Root reads a file whatever its permissions: there the folder and the
      // fifo are the unreadable files.
      {"without permissions",
       [this](const std::filesystem::path& at) {
         writeFile("SW", "1\r\n" + std::string(kGood) + "\r\n");
         return ::chmod(at.c_str(), 0) == 0 && ::geteuid() != 0;
       },
       (dir / "SW").string() + " cannot be opened: Permission denied; the map window stays empty."},
      {"a folder", [](const std::filesystem::path& at) { return std::filesystem::create_directory(at); },
       (dir / "SW").string() + " is a folder, not a file; the map window stays empty."},
      {"a fifo", [](const std::filesystem::path& at) { return ::mkfifo(at.c_str(), 0600) == 0; },
       (dir / "SW").string() + " is a fifo, not a regular file; the map window stays empty."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto at = dir / "SW";
    std::filesystem::remove_all(at);
    game.sectorFileNotices = {};
    backend.problems.clear();
    startFlight();
    setUpFlying();
    // Skips the case without failing, as when root runs the permissions one.
    if (!c.plant(at)) continue;
    zoomMapIn(game);
    EXPECT_EQ(litWindowPixels(), 0);
    ASSERT_EQ(backend.problems.size(), 1u);
    EXPECT_EQ(backend.problems[0], "The sector map " + c.told);
    EXPECT_NO_THROW(flyMagnified());
    EXPECT_EQ(backend.problems.size(), 1u) << "told once a run";
    EXPECT_EQ(readFile("PLAYER.DAT"), kRecord);
  }
}

}  // namespace
}  // namespace vx
