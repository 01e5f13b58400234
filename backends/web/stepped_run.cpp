#include "backends/web/stepped_run.h"

namespace vx {

bool SteppedRun::fulfils(const YieldEvent& event) {
  switch (order_.kind) {
    case OrderKind::PassEnds:
      if (event.kind == YieldKind::PassEnd) ++counted_;
      return counted_ >= order_.count;
    case OrderKind::Yields: return ++counted_ >= order_.count;
    case OrderKind::LinePrompt: return event.kind == YieldKind::LineWait && event.linePrompt;
    case OrderKind::KeyRead: return keyWasRead_;
  }
  return false;
}

bool SteppedRun::standsAt(const YieldEvent& event) {
  at_ = event;
  if (!started_) {
    started_ = true;
    standing_ = true;
    fresh_ = true;
    return true;
  }
  if (standing_) return true;
  // After the key was read, the yield that follows is where the key order
  // ends; that yield still counts for the next order.
  if (order_.kind == OrderKind::KeyRead) {
    if (!keyWasRead_) return false;
    standing_ = true;
    fresh_ = true;
    return true;
  }
  if (!fulfils(event)) return false;
  standing_ = true;
  fresh_ = false;
  return true;
}

void SteppedRun::give(const StepOrder& order) {
  order_ = order;
  counted_ = 0;
  keyWasRead_ = false;
  awaited_ = lastTyped_;
  const bool counts = order.kind == OrderKind::LinePrompt || (fresh_ && order.kind != OrderKind::KeyRead);
  fresh_ = false;
  if (standing_ && counts && fulfils(at_)) return;  // stands on, the order done where it is
  standing_ = false;
}

void SteppedRun::keyRead(std::uint32_t tag) {
  if (order_.kind == OrderKind::KeyRead && tag != 0 && tag == awaited_) keyWasRead_ = true;
}

}  // namespace vx
