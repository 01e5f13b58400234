/*
 * Walks through a script in step with the program's yields. yield() moves the clock, lets the
 * speaker catch up and offers the event to the current command through act(); once that is
 * complete, moveTo() runs the commands that act at once and stops at the next one that has to
 * wait. Typed lines and keys are completed from the other side, by lineTaken() and keyRead(). A
 * run ends by throwing RunEnded, with 0 when the script is used up and 3 when it is stuck.
 * attach() must come before programStarting(), as the commands work on platform_.
 */
#include "backends/headless/headless_backend.h"

#include <cstdio>
#include <iostream>

#include "backends/common/screen_shot.h"
#include "backends/common/scripted_clock.h"
#include "backends/headless/script.h"
#include "backends/headless/state_dump.h"
#include "platform/platform.h"
#include "platform/text_lines.h"

namespace vx {

namespace {
constexpr char kEnter = '\r';
}  // namespace

// The speaker keeps a reference to clockMs_, so clockMs_ must stay declared before speaker_ and
// move only in place.
HeadlessBackend::HeadlessBackend(HeadlessOptions options)
    : options_(std::move(options)), clockMs_(options_.startClockMs),
      speaker_(
          clockMs_, options_.startClockMs, options_.outDirectory, options_.wavFile,
          [this](const std::string& problem) { reportProblem(problem); }, options_.speakerFilter) {}

void HeadlessBackend::attach(Platform& platform) { platform_ = &platform; }

void HeadlessBackend::programStarting() { moveTo(0, nullptr); }

void HeadlessBackend::runAtOnce(const ScriptCommand& command) {
  switch (command.kind) {
    case CommandKind::Keys:
      // Tag 0 marks keys that nobody waits for; keyRead() ignores them.
      for (const char c : command.text) platform_->keyBuffer().type(c, 0);
      break;
    case CommandKind::Advance:
      clockMs_ += command.milliseconds;
      speaker_.clockMoved();
      break;
    case CommandKind::Dump:
      // value_or hands back a problem that is already there, so the first one is kept.
      if (!writeStateDump(*platform_, clockText(), options_.outDirectory, command.text))
        outputProblem_ = outputProblem_.value_or("the dump " + command.text + " could not be written");
      break;
    case CommandKind::Shot:
      if (!writeScreenShot(platform_->screen(), options_.outDirectory, command.text))
        outputProblem_ = outputProblem_.value_or("the shot " + command.text + " could not be written");
      break;
    default: break;
  }
}

void HeadlessBackend::advance(const YieldEvent* event) { moveTo(current_ + 1, event); }

void HeadlessBackend::moveTo(std::size_t index, const YieldEvent* event) {
  for (current_ = index;; ++current_) {
    // Progress belongs to one command and starts at zero with each. nextTag_ is not reset, so a
    // key left over from an earlier command cannot pass for one of a later key command.
    counted_ = keysRead_ = 0;
    lineTyped_ = 0;
    lineStarted_ = false;
    yieldsWhileCurrent_ = passesWhileCurrent_ = 0;
    pendingTag_ = 0;
    if (!hasCurrent()) throw RunEnded{0};
    if (actsAtOnce(current().kind)) {
      runAtOnce(current());
      continue;
    }
    // act() counts an event before it compares, so a count of 0 would still use up one event if it
    // were not skipped here.
    const bool waitsForNothing =
        (current().kind == CommandKind::Pass || current().kind == CommandKind::Wait) && current().count == 0;
    if (waitsForNothing) continue;
    // The new command sees the yield that completed the one before, so a line after a prompt
    // starts typing at that same prompt. Without an event it waits for the next yield.
    if (event == nullptr || !act(event, true)) return;
  }
}

bool HeadlessBackend::act(const YieldEvent* event, bool becoming) {
  const ScriptCommand& command = current();
  const bool linePrompt = event->kind == YieldKind::LineWait && event->linePrompt;
  switch (command.kind) {
    case CommandKind::Line: {
      if (event->kind != YieldKind::LineWait) return false;
      if (!lineStarted_) {
        if (!linePrompt) return false;
        lineStarted_ = true;
      }
      // One character at a time, and only into an empty buffer. The index one past the text stands
      // for ENTER: "AB" types A, B and ENTER at 0, 1 and 2, and at 3 nothing more is typed.
      if (platform_->keyBuffer().empty() && lineTyped_ <= command.text.size()) {
        const char c = lineTyped_ < command.text.size() ? command.text[lineTyped_] : kEnter;
        platform_->keyBuffer().type(c, 0);
        ++lineTyped_;
      }
      return false;  // done when the reply is taken
    }
    case CommandKind::Key:
      // The next key waits until keyRead() has cleared the tag of the last one, so at most one key
      // of the command is unread.
      if (counted_ < command.count && pendingTag_ == 0 && platform_->keyBuffer().empty()) {
        pendingTag_ = nextTag_++;
        platform_->keyBuffer().type(command.key, pendingTag_);
        ++counted_;
      }
      return false;  // done when the last key has been read
    case CommandKind::Prompt: return linePrompt;
    case CommandKind::Pass:
      if (linePrompt) stuck("a line prompt came while waiting for pass ends");
      // The event that completed the last command is not counted again: `pass 2` and then `pass 1`
      // take three pass ends.
      if (becoming || event->kind != YieldKind::PassEnd) return false;
      return ++counted_ >= command.count;
    case CommandKind::Wait:
      if (becoming) return false;
      return ++counted_ >= command.count;
    // The script moves on before the throw, which leaves this function. When `back` is the last
    // waiting command, moveTo() throws RunEnded instead.
    case CommandKind::Back:
      // The next command waits from the yield the flight is taken back to.
      moveTo(current_ + 1, nullptr);
      throw GoBackRequested{};
    default: return false;
  }
}

void HeadlessBackend::yield(const YieldEvent& event) {
  clockMs_ += scriptedClockStepMs(event);
  speaker_.clockMoved();
  if (!hasCurrent()) throw RunEnded{0};
  ++yieldsWhileCurrent_;
  if (event.kind == YieldKind::PassEnd) ++passesWhileCurrent_;
  if (act(&event, false)) {
    advance(&event);
    return;
  }
  // moveTo() sets both counters back, so the limits hold for one command's wait and not for the
  // whole run.
  if (passesWhileCurrent_ >= options_.maxPasses)
    stuck("still waiting after " + std::to_string(options_.maxPasses) + " pass ends");
  if (yieldsWhileCurrent_ >= options_.maxYields)
    stuck("still waiting after " + std::to_string(options_.maxYields) + " yields");
}

void HeadlessBackend::flightTakenBack(const YieldEvent& at) {
  if (hasCurrent() && act(&at, true)) advance(&at);
}

void HeadlessBackend::keyRead(std::uint32_t tag) {
  if (tag == 0 || !hasCurrent() || current().kind != CommandKind::Key || tag != pendingTag_) return;
  pendingTag_ = 0;
  // Typing the last key is not enough; the command ends when the program has read it.
  if (++keysRead_ >= current().count) advance(nullptr);
}

void HeadlessBackend::lineTaken() {
  if (hasCurrent() && current().kind == CommandKind::Line && lineStarted_) advance(nullptr);
}

void HeadlessBackend::stuck(const std::string& why) {
  reportProblem("script line " + std::to_string(current().lineNumber) + " (" + current().source + "): " + why);
  throw RunEnded{3};
}

int HeadlessBackend::programFinished() {
  int status = 0;
  // Waiting commands are passed over and only the first is reported, but those that act at once
  // still run after it.
  for (; hasCurrent(); ++current_) {
    if (actsAtOnce(current().kind)) {
      runAtOnce(current());
    } else if (status == 0) {
      reportProblem("the program ended while script line " + std::to_string(current().lineNumber) + " (" +
                    current().source + ") was still waiting");
      status = 3;
    }
  }
  return status;
}

void HeadlessBackend::printerLine(std::string_view line) { printer_.print(line); }

void HeadlessBackend::reportProblem(std::string_view message) {
  std::cerr << "voranex: " << printableMessage(message) << "\n";
}

}  // namespace vx
