#pragma once
// The page's stepped run (?stepped), for the tests that compare the page with
// a headless run of the same keys: the clock is the scripted run's virtual
// one, and the game stands at a yield until the test gives it an order. The
// orders follow the headless script's commands, so the same key events at the
// same yields give the same pictures:
//   PassEnds n  - runs until the n-th pass end (pass n);
//   Yields n    - runs until the n-th yield of any kind (wait n);
//   LinePrompt  - runs until a line prompt (prompt; the start of line);
//   KeyRead     - runs until the game has read the key typed last, then to
//                 the yield after (key, and each character of line).
// A yield the game stands at counts for the next order as the script counts
// it: for a pass or a wait only when the game came to it running on after a
// key (the headless run's key commands end between two yields); a line prompt
// always.

#include <cstdint>

#include "platform/backend.h"

namespace vx {

enum class OrderKind { PassEnds, Yields, LinePrompt, KeyRead };

struct StepOrder {
  OrderKind kind = OrderKind::Yields;
  std::int64_t count = 1;  // PassEnds, Yields
};

class SteppedRun {
 public:
  // The game has come to a yield: whether it stands there now.
  bool standsAt(const YieldEvent& event);
  // A new order, while the game stands (it may keep standing, when the yield
  // it stands at already fulfils the order).
  void give(const StepOrder& order);
  // A key the page typed with `tag`, and the game's reading of one.
  void keyTyped(std::uint32_t tag) { lastTyped_ = tag; }
  void keyRead(std::uint32_t tag);

  bool standing() const { return standing_; }

 private:
  // Whether `event` fulfils the order (counting it when it counts).
  bool fulfils(const YieldEvent& event);

  StepOrder order_;
  bool standing_ = false;
  bool started_ = false;  // the first yield always stands: the test gives the first order
  bool fresh_ = false;    // the yield stood at has not yet counted for any order
  bool keyWasRead_ = false;
  std::uint32_t lastTyped_ = 0;
  std::uint32_t awaited_ = 0;  // KeyRead: the tag of the key it waits for
  std::int64_t counted_ = 0;
  YieldEvent at_;
};

}  // namespace vx
