/*
 * Stands between the game and an inner machine: while feeding_ is set the game is answered from a
 * recording, afterwards from the inner machine, and what it takes is added to the record. When
 * feeding, yield moves the feed on through feedAct and feedOn, and checkState compares the state;
 * the end of the feed leads to goLive or ends the run. When live, yield also notes marks, from
 * which goBack picks the place to cut the record before it throws TakeBack. The marks live in the
 * record, so they are still there once the cut record has been fed again.
 */
#include "backends/headless/tape_backend.h"

#include <cstdio>
#include <iostream>

#include "backends/common/screen_shot.h"
#include "backends/common/scripted_clock.h"
#include "backends/headless/headless_speaker.h"
#include "backends/headless/recording.h"
#include "backends/headless/recording_file.h"
#include "backends/headless/script.h"
#include "backends/headless/state_dump.h"
#include "backends/headless/state_hash.h"
#include "platform/output_files.h"
#include "platform/platform.h"
#include "platform/time_of_day.h"

namespace vx {

namespace fs = std::filesystem;

namespace {
constexpr char kEnter = '\r';

std::int64_t secondOf(std::int64_t ms) { return withinDay(ms) / 1000; }

const char* yieldName(YieldKind kind) {
  switch (kind) {
    case YieldKind::PassEnd: return "a pass end";
    case YieldKind::DeckPoll: return "a deck poll";
    case YieldKind::WaitTurn: return "a wait turn";
    case YieldKind::LineWait: return "a line wait";
    case YieldKind::Frame: return "a frame";
  }
  return "a yield";
}
}  // namespace

// While a run is simulated again its sound goes nowhere, but the speaker's
// last settings are kept for the machine play goes on on.
class TapeBackend::ShadowSpeaker final : public SpeakerPort {
 public:
  std::int64_t nowTicks() const override { return ticks_; }
  void write(const SpeakerEvent& event) override {
    // An event stamped earlier than the present tick does not turn the time back.
    ticks_ = std::max(ticks_, event.tick);
    if (event.write == SpeakerWrite::Divisor) divisor_ = event.value;
    if (event.write == SpeakerWrite::Port61) port61_ = event.value;
  }
  void advance(std::int64_t ms) { ticks_ += ms * kTimerHz / 1000; }
  // The settings are stamped with the port's own time, as the shadow's ticks count from a start of
  // their own. A divisor never written is left out; port 61 is then written as 0.
  void handTo(SpeakerPort& port) const {
    const std::int64_t now = port.nowTicks();
    if (divisor_) port.write({now, SpeakerWrite::Divisor, *divisor_});
    port.write({now, SpeakerWrite::Port61, port61_.value_or(0)});
  }

 private:
  std::int64_t ticks_ = 0;
  std::optional<std::uint16_t> divisor_;
  std::optional<std::uint16_t> port61_;
};

// Both counts must be no more than what is there, since resize would otherwise add blank entries.
// Clearing `ended` lets append add to the record again.
void TapeRecord::cut(std::size_t eventCount, std::size_t markCount) {
  events.resize(eventCount);
  marks.resize(markCount);
  ended = false;
  text.emplace(header);
  for (const TapeEvent& event : events) text->add(event);
  if (file != nullptr) file->rewrite(text->text());
}

// May be called again: `ended` keeps a second `stop` out.
void TapeRecord::close() {
  if (!ended) {
    TapeEvent stop;
    stop.kind = TapeKind::Stop;
    events.push_back(stop);
    text->add(stop);
    ended = true;
  }
  text->finish();
  if (file != nullptr) file->catchUp(text->text());
}

// An empty feed starts live when play is to go on, but a replay with an empty feed still counts as
// feeding, so that it ends rather than goes live. feeding_ can read options_ because that member
// is declared before it.
TapeBackend::TapeBackend(TapeOptions options)
    : options_(std::move(options)), feeding_(!options_.feed.empty() || !options_.goLiveAtFeedEnd),
      shadow_(std::make_unique<ShadowSpeaker>()) {}

TapeBackend::~TapeBackend() = default;

void TapeBackend::attach(Platform& platform) {
  platform_ = &platform;
  if (options_.inner != nullptr) options_.inner->attach(platform);
}

// ---- Feeding ----

void TapeBackend::diverge(const std::string& why) {
  const std::string message = "replay diverged at pass " + std::to_string(runPasses_) + ": " + why;
  // The first divergence is the one kept, for goLive to tell.
  if (!divergence_) divergence_ = message;
  // A replay leaves by the throw, but when taking back diverge returns with feeding_ cleared, so
  // code after a call must test feeding_ before it goes on feeding.
  if (!options_.goLiveAtFeedEnd) {
    std::cerr << "voranex: " << options_.name << ": " << message << "\n";
    throw RunEnded{kExitDiverged};
  }
  // Simulated again for taking back: play goes on from here.
  goLive(nullptr);
}

// The pass count is compared before the hash, since a check met at another pass says nothing about
// single fields.
void TapeBackend::checkState(const ScriptCommand& expected) {
  lastCheckedPasses_ = expected.count;
  const StateHash now = hashState(*platform_);
  if (expected.count != runPasses_) {
    diverge("the recording checks at pass " + std::to_string(expected.count));
    return;
  }
  if (now.hash == expected.hash) return;
  std::string differing;
  int told = 0;
  // Digits are compared by position, and at most five differences are named: "aBc" against "aXc"
  // names field 1.
  const std::size_t digits = std::min(now.digits.size(), expected.text.size());
  for (std::size_t i = 0; i < digits && told < 5; ++i) {
    if (now.digits[i] == expected.text[i]) continue;
    differing += (told++ == 0 ? "" : ", ") + digitName(options_.fields, i);
  }
  // The hashes can differ with all digits alike, as a digit has only 64 values.
  if (differing.empty()) differing = "the state (no single field told apart)";
  diverge(differing + (told == 1 ? " differs" : " differ"));
}

void TapeBackend::feedAtOnce(const ScriptCommand& c) {
  switch (c.kind) {
    case CommandKind::Key:
      for (std::int64_t i = 0; i < c.count; ++i) platform_->keyBuffer().type(c.key, 0);
      break;
    case CommandKind::Keys:
      for (const char k : c.text) platform_->keyBuffer().type(k, 0);
      break;
    // Only sets what timeOfDayMs returns while feeding; the clock stands still until the next such
    // command.
    case CommandKind::Clock: feedClockMs_ = c.milliseconds; break;
    case CommandKind::Check: checkState(c); break;
    case CommandKind::Dump:
      if (options_.outDirectory)
        writeStateDump(*platform_, timeOfDayText(feedClockMs_), *options_.outDirectory, c.text);
      break;
    case CommandKind::Shot:
      if (options_.outDirectory) writeScreenShot(platform_->screen(), *options_.outDirectory, c.text);
      break;
    default: break;
  }
}

// True means the current command is done at this yield and the feed may move past it. `becoming`
// is set when the command has only just become current during this same yield, which the command
// before it has already used up.
bool TapeBackend::feedAct(const YieldEvent& event, bool becoming) {
  const ScriptCommand& c = command();
  switch (c.kind) {
    case CommandKind::Pass:
      if (becoming) return false;
      if (event.kind != YieldKind::PassEnd)
        diverge(std::string("the game came to ") + yieldName(event.kind) + " where the recording has a pass end");
      // With a count of 2 the first pass end makes counted_ 1 and the command stays; the second
      // makes it 2 and completes it.
      return ++counted_ >= c.count;
    case CommandKind::Wait:
      if (becoming) return false;
      // Counts yields of whatever kind, unlike a pass.
      return ++counted_ >= c.count;
    case CommandKind::Line: {
      // The reply must begin at a line prompt; once begun, other line waits carry it on.
      if (event.kind != YieldKind::LineWait || (!lineStarted_ && !event.linePrompt)) {
        if (becoming) return false;
        diverge(std::string("the game came to ") + yieldName(event.kind) + " where the recording has a reply");
        return false;
      }
      lineStarted_ = true;
      // One key a yield, and only into an empty buffer: for "Y" the first yield types Y, the
      // second Enter, and later ones nothing. The command is finished by lineTaken, not here.
      if (platform_->keyBuffer().empty() && lineTyped_ <= c.text.size()) {
        platform_->keyBuffer().type(lineTyped_ < c.text.size() ? c.text[lineTyped_] : kEnter, 0);
        ++lineTyped_;
      }
      return false;
    }
    case CommandKind::Prompt:
      if (becoming) return false;
      if (event.kind != YieldKind::LineWait || !event.linePrompt)
        diverge(std::string("the game came to ") + yieldName(event.kind) + " where the recording has a line prompt");
      return true;
    case CommandKind::End:
      // The program should now finish without another yield, so that programFinished takes this
      // command; a further yield is a divergence.
      if (!becoming) diverge(std::string("the recorded run had ended where the game came to ") + yieldName(event.kind));
      return false;
    default: return false;
  }
}

void TapeBackend::feedOn(bool pastCurrent, const YieldEvent* event) {
  if (pastCurrent) options_.feed.next();
  // feeding_ is tested on each round because a check run in feedAtOnce can diverge and go live.
  for (; feeding_; options_.feed.next()) {
    counted_ = 0;
    lineTyped_ = 0;
    lineStarted_ = false;
    if (!hasCommand()) {
      feedEnded(event);
      return;
    }
    const ScriptCommand& c = command();
    if (c.kind == CommandKind::Stop) {
      options_.feed.toEnd();
      feedEnded(event);
      return;
    }
    if (actsAtOnce(c.kind) || c.kind == CommandKind::Key || c.kind == CommandKind::Clock ||
        c.kind == CommandKind::Check) {
      feedAtOnce(c);
      continue;
    }
    // feedAct counts before it compares, so a count of 0 would otherwise use up one yield.
    if ((c.kind == CommandKind::Pass || c.kind == CommandKind::Wait) && c.count == 0) continue;
    // With no event, the command waits for the next yield. With one, feedAct is called so that a
    // reply can type its first key at this very yield.
    if (event == nullptr || !feedAct(*event, true)) return;
  }
}

void TapeBackend::keepToPassesAccountedFor() {
  const auto ahead = options_.feed.checkedPassesAhead();
  const std::int64_t most = ahead ? *ahead : lastCheckedPasses_ + kPassesPerCheck;
  // With 100 passes a check, the last check at pass 300 and none ahead, pass 400 is let through
  // and 401 diverges.
  if (runPasses_ <= most) return;
  diverge("line " + std::to_string(command().lineNumber) + " (" + options_.feed.source() + ") goes on past pass " +
          std::to_string(most) +
          (ahead ? ", where the recording checks next"
                 : ", " + std::to_string(kPassesPerCheck) + " after the recording's last check"));
}

void TapeBackend::feedEnded(const YieldEvent* event) {
  if (options_.goLiveAtFeedEnd) {
    goLive(event);
    return;
  }
  // A replay ends where its recording ends.
  throw RunEnded{0};
}

void TapeBackend::goLive(const YieldEvent* event) {
  if (!feeding_) return;
  // Cleared before the rest, as reportProblem below chooses where a message goes by it.
  feeding_ = false;
  options_.feed.toEnd();
  if (options_.liveFiles) platform_->relocateFiles(*options_.liveFiles);
  if (options_.inner != nullptr) {
    // The inner clock is set back before the offset is taken from it. If the inner machine reads
    // 10:00:12 where play goes on from 10:00:00, the offset is -12 s, and its 10:00:15 is later
    // read as 10:00:03.
    if (auto* own = dynamic_cast<ClockTakenBack*>(options_.inner)) own->takeClockBack(options_.liveClockMs);
    clockOffsetMs_ = options_.liveClockMs - options_.inner->timeOfDayMs();
    sampleMs_ = options_.liveClockMs;
    shadow_->handTo(options_.inner->speakerPort());
  }
  if (options_.record != nullptr && !options_.record->events.empty()) {
    // The last second the record has the program read.
    for (auto it = options_.record->events.rbegin(); it != options_.record->events.rend(); ++it) {
      if (it->kind != TapeKind::Clock) continue;
      // Keeps timeOfDayMs from adding a second the record already ends with.
      lastClockSecond_ = secondOf(it->value);
      break;
    }
  }
  if (divergence_) reportProblem("Taking the flight back: the " + *divergence_ + "; play goes on from there.");
  if (options_.wentLive) options_.wentLive();
  if (event != nullptr && options_.inner != nullptr) {
    try {
      options_.inner->flightTakenBack(*event);
    } catch (const GoBackRequested&) {
      // The mark of this yield is already in the record, hence `true`; goBack leaves by throwing
      // TakeBack when there is something to go back to.
      goBack(*event, true);  // back again at once
    }
  }
}

// ---- Live ----

void TapeBackend::append(const TapeEvent& event) {
  // Nothing may follow `end` or `stop`, so events after either are dropped.
  TapeRecord* record = options_.record;
  if (record == nullptr || record->ended) return;
  record->events.push_back(event);
  record->text->add(event);
}

void TapeBackend::appendState(TapeKind kind) {
  if (options_.record == nullptr || platform_ == nullptr) return;
  TapeEvent event;
  event.kind = kind;
  // The pass count goes in beside the hash, as checkState compares both.
  event.value = runPasses_;
  event.state = hashState(*platform_);
  append(event);
}

void TapeBackend::flush() {
  TapeRecord* record = options_.record;
  if (record == nullptr || record->file == nullptr) return;
  record->file->catchUp(record->text->text());
  // The fault is told once a record: faultTold lives there and so holds across taking back.
  if (record->file->problem() && !record->faultTold) {
    record->faultTold = true;
    reportProblem(*record->file->problem() + "; the run goes on, its recording ends there.");
  }
}

// Closes the record when the inner machine ends the run during a call, then lets RunEnded go on.
// yield has a handler of its own because it adds a last check first.
template <typename Call>
void TapeBackend::forwardEnding(Call call) {
  try {
    call();
  } catch (const RunEnded&) {
    if (options_.record != nullptr) options_.record->close();
    throw;
  }
}

// Returns without doing anything when no flight is flown or no mark is noted; the caller then
// carries on.
void TapeBackend::goBack(const YieldEvent& event, bool atMark) {
  TapeRecord* record = options_.record;
  if (record == nullptr || !flying_ || record->marks.empty()) return;
  // The yield asked at: past the last mark, or that mark itself (play has
  // just gone on from it).
  const std::int64_t nowMs = record->marks.back().gameMs + (atMark ? 0 : scriptedClockStepMs(event));
  std::size_t target = 0;
  // Finds the newest mark at least kTakeBackMs back. With marks at 1000, 6000 and 12000 and now at
  // 17000, the limit is 7000 and the mark at 6000 is taken; if none is old enough, the flight's
  // first mark stays chosen.
  for (std::size_t i = record->marks.size(); i-- > 0;) {
    if (record->marks[i].gameMs <= nowMs - kTakeBackMs) {
      target = i;
      break;
    }
  }
  const FlightMark mark = record->marks[target];
  // The chosen mark is kept as the last one, so that the next yield's game time adds on to it.
  record->cut(mark.eventsAfter, target + 1);
  throw TakeBack{mark.clockMs};
}

// ---- The backend ----

void TapeBackend::yield(const YieldEvent& event) {
  if (event.kind == YieldKind::PassEnd) ++runPasses_;
  const bool startsFlying = event.kind == YieldKind::DeckPoll || event.kind == YieldKind::PassEnd;
  // A line wait or wait turn ends the flying stretch; a frame neither starts nor ends one.
  if (event.kind == YieldKind::LineWait || event.kind == YieldKind::WaitTurn) flying_ = false;
  const bool flightStarts = startsFlying && !flying_;
  if (flightStarts) {
    flying_ = true;
    // Left alone while feeding: the marks kept by cut are needed again when play goes on.
    if (live() && options_.record != nullptr) options_.record->marks.clear();
  }

  if (feeding_) {
    if (options_.maxYields > 0 && ++yields_ > options_.maxYields) throw RunEnded{kExitDiverged};
    shadow_->advance(scriptedClockStepMs(event));
    // Keys fed at one yield must have been read by the next.
    if (!platform_->keyBuffer().empty()) diverge("the game left keys unread that the recording has it read");
    if (options_.presented && options_.inner != nullptr) {
      // A key from the player, or a window key that would act on the game, ends it.
      bool playerActed = false;
      try {
        // The buffer was found empty just above, so a key in it after this call came from the
        // player.
        options_.inner->yield(event);
      } catch (const GoBackRequested&) {
        playerActed = true;
      }
      if (playerActed || !platform_->keyBuffer().empty()) {
        std::cerr << "voranex: " << options_.name << ": the replay was ended by a key from the player at pass "
                  << runPasses_ << "\n";
        throw RunEnded{0};
      }
    }
    // feeding_ is tested again because diverge may have gone live above, and once more after the
    // pass limit for the same reason.
    if (feeding_ && hasCommand() && event.kind == YieldKind::PassEnd) keepToPassesAccountedFor();
    if (feeding_ && hasCommand() && feedAct(event, false)) feedOn(true, &event);
    // A yield answered from the feed is not added to the record, even if play went live during it.
    return;
  }

  TapeEvent tape;
  tape.kind = TapeKind::Yield;
  tape.yield = event.kind;
  tape.linePrompt = event.linePrompt;
  // Added before the inner machine is called, so that keys and clock readings that follow the
  // yield also follow it in the record.
  append(tape);
  // Every 100 pass ends, at a flight's first deck poll, and where the program
  // asks for a reply (the questions, the crash report, the debriefing).
  const bool checkHere = (event.kind == YieldKind::PassEnd && runPasses_ % kPassesPerCheck == 0) || flightStarts ||
                         (event.kind == YieldKind::LineWait && event.linePrompt);
  if (checkHere) appendState(TapeKind::Check);
  if (options_.inner != nullptr) {
    try {
      options_.inner->yield(event);
    } catch (const GoBackRequested&) {
      // This yield has no mark yet, hence `false`. If goBack returns, the yield is finished as
      // usual.
      goBack(event, false);
    } catch (const RunEnded&) {
      if (options_.record != nullptr && !options_.record->ended) {
        // The run's last state is checked too, unless this yield has just added a check.
        if (!checkHere) appendState(TapeKind::Check);
        options_.record->close();
      }
      throw;
    }
    // Sampled once a yield, so the game reads the same time until the next one.
    sampleMs_ = options_.inner->timeOfDayMs() + clockOffsetMs_;
  }
  TapeRecord* record = options_.record;
  if (record != nullptr && flying_) {
    const std::int64_t before = record->marks.empty() ? 0 : record->marks.back().gameMs;
    // The event count takes in this yield and its check, so a record cut here feeds exactly up to
    // this point.
    record->marks.push_back({before + scriptedClockStepMs(event), sampleMs_, record->events.size()});
  }
  // Frames are not written out at once and pass ends only at every kPassesPerCheck; other yields
  // bring the file up to date.
  if (event.kind != YieldKind::PassEnd && event.kind != YieldKind::Frame) flush();
  if (event.kind == YieldKind::PassEnd && runPasses_ % kPassesPerCheck == 0) flush();
}

std::int64_t TapeBackend::timeOfDayMs() const {
  if (feeding_) return feedClockMs_;
  const std::int64_t second = secondOf(sampleMs_);
  // A reading is added only when its second changes: 12:00:00.950 and then 12:00:01.005 add two,
  // but 12:00:01.400 after them adds none, and a feed goes on giving 12:00:01.005.
  if (second != lastClockSecond_ && options_.record != nullptr && !options_.record->ended) {
    lastClockSecond_ = second;
    TapeEvent clock;
    clock.kind = TapeKind::Clock;
    clock.value = sampleMs_;
    // The record is not the program's state: reading the clock adds to it.
    const_cast<TapeBackend*>(this)->append(clock);
  }
  return sampleMs_;
}

void TapeBackend::keyRead(std::uint32_t tag) {
  if (feeding_ || options_.inner == nullptr) return;
  forwardEnding([&] { options_.inner->keyRead(tag); });
}

void TapeBackend::keyTaken(char character, bool lineInput) {
  if (feeding_) return;
  TapeEvent key;
  key.kind = TapeKind::Key;
  key.key = character;
  key.lineInput = lineInput;
  // Recorded before it is passed on, so that the key stands ahead of the `stop` that forwardEnding
  // adds if the run ends there.
  append(key);
  if (options_.inner != nullptr) forwardEnding([&] { options_.inner->keyTaken(character, lineInput); });
}

void TapeBackend::lineTaken() {
  if (feeding_) {
    // Taking the line is what completes a reply. No yield is at hand, so the next command that
    // waits does so until one comes.
    if (hasCommand() && command().kind == CommandKind::Line && lineStarted_) feedOn(true, nullptr);
    return;
  }
  TapeEvent taken;
  taken.kind = TapeKind::LineTaken;
  append(taken);
  if (options_.inner != nullptr) forwardEnding([&] { options_.inner->lineTaken(); });
}

void TapeBackend::flightBegun() {
  // Counted while feeding too, so that the numbers recorded after going live carry on.
  ++flights_;
  flying_ = false;
  if (feeding_) {
    if (options_.presented && options_.inner != nullptr) options_.inner->flightBegun();
    return;
  }
  if (options_.record != nullptr) options_.record->marks.clear();
  TapeEvent begun;
  begun.kind = TapeKind::FlightBegun;
  begun.value = flights_;
  append(begun);
  if (options_.inner != nullptr) options_.inner->flightBegun();
}

void TapeBackend::programStarting() {
  if (feeding_) {
    // Runs the commands ahead of the first one that waits, so their keys and clock are in place
    // before the program starts.
    feedOn(false, nullptr);
    return;
  }
  if (options_.inner != nullptr) {
    // No yield has sampled the clock yet, and the program may read it before the first one.
    sampleMs_ = options_.inner->timeOfDayMs() + clockOffsetMs_;
    forwardEnding([&] { options_.inner->programStarting(); });
  }
  flush();
}

int TapeBackend::programFinished() {
  if (feeding_) {
    // `end` carries a state of its own, which is checked against the finished program.
    if (hasCommand() && command().kind == CommandKind::End) {
      checkState(command());
      options_.feed.next();
    }
    while (hasCommand()) {
      // Dumps and shots may still follow; another command means the program ended too soon. For a
      // replay diverge throws, so the return after it serves only taking back.
      if (command().kind == CommandKind::Dump || command().kind == CommandKind::Shot) {
        feedAtOnce(command());
        options_.feed.next();
        continue;
      }
      diverge("the program ended where the recording goes on (line " + std::to_string(command().lineNumber) + ")");
      return kExitDiverged;
    }
    return 0;
  }
  if (options_.record != nullptr && !options_.record->ended) {
    appendState(TapeKind::End);
    // Set before close, which would otherwise add `stop` after the `end`.
    options_.record->ended = true;
    options_.record->close();
  }
  return options_.inner != nullptr ? options_.inner->programFinished() : 0;
}

void TapeBackend::printerLine(std::string_view line) {
  // Lines printed while feeding are dropped, so a run simulated again does not print them twice.
  if (live() && options_.inner != nullptr) options_.inner->printerLine(line);
}

std::optional<std::string> TapeBackend::printerProblem() const {
  if (live() && options_.inner != nullptr) return options_.inner->printerProblem();
  return std::nullopt;
}

// The answer can change when play goes live, so a reference from before then may be to the shadow;
// goLive hands its settings over.
SpeakerPort& TapeBackend::speakerPort() {
  if (options_.inner != nullptr && (live() || options_.presented)) return options_.inner->speakerPort();
  return *shadow_;
}

void TapeBackend::reportProblem(std::string_view message) {
  if (options_.inner != nullptr && (live() || options_.presented)) {
    options_.inner->reportProblem(message);
  } else if (!options_.goLiveAtFeedEnd) {
    std::cerr << "voranex: " << message << "\n";
  }
}

// Before attach there is no state to hash, and the result is hash 0 with no digits.
StateHash TapeBackend::finalState() const { return platform_ != nullptr ? hashState(*platform_) : StateHash{}; }

}  // namespace vx
