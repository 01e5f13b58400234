// The timed wait counts the seconds it is given as changes of the clock's
// seconds, keeps the count for the dumps and leaves typed keys in the buffer.

#include <gtest/gtest.h>

#include <cstdint>

#include "game/timed_wait.h"
#include "tests/support/game_fixture.h"

namespace vx {
namespace {

using test::GameTest;

TEST_F(GameTest, ATimedWaitLastsBetweenOneSecondLessAndItsSeconds) {
  struct Case {
    std::int16_t seconds;
    int startMs;  // into the second the wait begins in
  };
  const Case cases[] = {{1, 0}, {1, 990}, {3, 0}, {3, 500}, {5, 10}, {5, 990}};
  for (const Case& c : cases) {
    backend.clockMs = 12LL * 3600 * 1000 + c.startMs;
    game.wait = {};
    const auto before = backend.clockMs;
    timedWait(game, c.seconds);
    const auto waited = backend.clockMs - before;
    EXPECT_GT(waited, 1000LL * (c.seconds - 1)) << c.seconds << " from " << c.startMs;
    EXPECT_LE(waited, 1000LL * c.seconds) << c.seconds << " from " << c.startMs;
    // It ends on the change of second that completes the count.
    EXPECT_EQ(backend.clockMs % 1000, 0) << c.seconds << " from " << c.startMs;
    EXPECT_EQ(game.wait.waitSeconds, c.seconds) << "the dump shows what was asked for";
    EXPECT_EQ(game.wait.waitCount, c.seconds);
    EXPECT_EQ(game.wait.lastSecond, clockSeconds(game));
  }
}

TEST_F(GameTest, KeysTypedBeforeATimedWaitStayInTheBuffer) {
  platform.keyBuffer().type('Y');
  timedWait(game, 1);
  EXPECT_EQ(platform.pollKey(), "Y");
}

}  // namespace
}  // namespace vx
