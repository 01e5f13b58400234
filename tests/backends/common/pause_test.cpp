/*
 * Checks decidePause() against a table of both states and four kinds of input. The pause key
 * switches the state; a game key passes on while running and is dropped while paused; window keys
 * and end requests work alike in both states and leave them alone.
 */
#include "backends/common/pause.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

struct PauseCase {
  bool paused;
  PauseInput input;
  PauseDecision decision;
};

TEST(DecidePause, FullTable) {
  using I = PauseInput;
  using E = PauseEffect;
  const PauseCase cases[] = {
      {false, I::PauseKey, {true, E::Pause}},     {true, I::PauseKey, {false, E::GoOn}},
      {false, I::GameKey, {false, E::PassOn}},    {true, I::GameKey, {true, E::Drop}},
      {false, I::WindowKey, {false, E::PassOn}},  {true, I::WindowKey, {true, E::PassOn}},
      {false, I::EndRequest, {false, E::EndRun}}, {true, I::EndRequest, {true, E::EndRun}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.paused ? "paused, " : "running, ") + std::to_string(static_cast<int>(c.input)));
    EXPECT_EQ(decidePause(c.paused, c.input), c.decision);
  }
}

}  // namespace
}  // namespace vx
