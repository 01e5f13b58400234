/*
 * Replays short scripts of yields, orders and keys against a SteppedRun and checks after each
 * yield and order whether the game stands or runs on. An order may be met at once by the yield the
 * game stands at, or let it run until enough matching yields have come. Since state carries over
 * from step to step, the order of the steps in a case matters.
 */
#include "backends/web/stepped_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vx {
namespace {

// One step of a run: a yield the game comes to (and whether it then stands),
// an order given while it stands (and whether it stands on), or a key.
struct Step {
  // Says which of the fields below count: kind and prompt for a yield, order for an order, tag for
  // a key typed or read.
  enum { Yield, Order, Typed, Read } what;
  YieldKind kind = YieldKind::WaitTurn;
  bool prompt = false;
  StepOrder order{};
  std::uint32_t tag = 0;
  bool standsAfter = false;
};

// These helpers fill the unused fields with neutral values, so that a case reads as a script.
Step at(YieldKind kind, bool stands, bool prompt = false) { return {Step::Yield, kind, prompt, {}, 0, stands}; }
Step give(OrderKind kind, std::int64_t count, bool standsOn) {
  return {Step::Order, YieldKind::WaitTurn, false, {kind, count}, 0, standsOn};
}
Step typed(std::uint32_t tag) { return {Step::Typed, YieldKind::WaitTurn, false, {}, tag, true}; }
Step read(std::uint32_t tag) { return {Step::Read, YieldKind::WaitTurn, false, {}, tag, false}; }

constexpr auto Pass = YieldKind::PassEnd;
constexpr auto Turn = YieldKind::WaitTurn;
constexpr auto Line = YieldKind::LineWait;

struct RunCase {
  const char* what;
  std::vector<Step> steps;
};

// The orders count the yields as the headless script's commands do.
TEST(SteppedRun, OrdersCountTheYieldsAsTheScriptDoes) {
  // In the pass 2 case, the turn stood at is no pass end, so the run goes on: a turn adds nothing,
  // the first pass end makes one, a line wait adds nothing, and the second pass end makes two and
  // stands. In the first case a yield is used up by the order it satisfies, so the second
  // identical order has to run on.
  const RunCase cases[] = {
      {"the first yield stands and counts for the first order (wait 1 ends there)",
       {at(Turn, true), give(OrderKind::Yields, 1, true), give(OrderKind::Yields, 1, false), at(Turn, true)}},
      {"pass 2 counts pass ends only",
       {at(Turn, true), give(OrderKind::PassEnds, 2, false), at(Turn, false), at(Pass, false), at(Line, false),
        at(Pass, true)}},
      {"after a prompt the yield stood at does not count for a pass",
       {at(Turn, true), give(OrderKind::LinePrompt, 0, false), at(Line, false), at(Line, true, true),
        give(OrderKind::Yields, 1, false), at(Line, true)}},
      {"a prompt order counts the line prompt stood at, even a consumed one",
       {at(Turn, true), give(OrderKind::LinePrompt, 0, false), at(Line, true, true),
        give(OrderKind::LinePrompt, 0, true)}},
      {"a key: runs until it is read, stands at the yield after, which counts for the next order",
       {at(Turn, true), typed(7), give(OrderKind::KeyRead, 0, false), at(Pass, false), read(7), at(Pass, true),
        give(OrderKind::PassEnds, 1, true), give(OrderKind::PassEnds, 1, false), at(Pass, true)}},
      {"only the key typed last ends a key order",
       {at(Turn, true), typed(3), typed(4), give(OrderKind::KeyRead, 0, false), read(3), at(Turn, false), read(4),
        at(Turn, true)}},
      {"a key read before the order was given is still waited for",
       {at(Turn, true), typed(9), give(OrderKind::KeyRead, 0, false), read(9), at(Line, true, true)}},
  };
  for (const RunCase& c : cases) {
    // A fresh run for each case, so no count or key is left over from the one before.
    SteppedRun run;
    int n = 0;
    for (const Step& step : c.steps) {
      ++n;
      switch (step.what) {
        case Step::Yield: {
          YieldEvent event;
          event.kind = step.kind;
          event.linePrompt = step.prompt;
          // The answer given to the game here and standing() below must agree.
          EXPECT_EQ(run.standsAt(event), step.standsAfter) << c.what << ", step " << n;
          break;
        }
        case Step::Order: run.give(step.order); break;
        case Step::Typed: run.keyTyped(step.tag); break;
        case Step::Read: run.keyRead(step.tag); break;
      }
      // Keys are not checked on their own: typing or reading one shows its effect at the next
      // yield or order.
      if (step.what == Step::Order || step.what == Step::Yield) {
        EXPECT_EQ(run.standing(), step.standsAfter) << c.what << ", step " << n;
      }
    }
  }
}

}  // namespace
}  // namespace vx
