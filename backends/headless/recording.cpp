/*
 * Writes a run down as script text and reads such text back. TapeText puts out the header when it
 * is made, takes the events through add(), where it holds back yields and line requests until it
 * can write them as one line, and needs finish() to let go of what it still holds. readRecording()
 * checks the whole text once and returns a header with a RecordingBody, which shares the text and
 * parses it again one command at a time. The checks counted in the first pass are matched to the
 * commands by their order.
 */
#include "backends/headless/recording.h"

#include <algorithm>

#include "backends/headless/script.h"
#include "backends/headless/state_hash.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "platform/text_lines.h"

namespace vx {

namespace {

// The cast matters where char is signed: bytes from 0x80 up would be negative there.
bool printable(char c) { return static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F; }

std::string stateLine(const char* word, const TapeEvent& event) {
  return std::string(word) + " " + std::to_string(event.value) + " " + hexHash(event.state.hash) + " " +
         event.state.digits;
}

}  // namespace

// Each name gets an entry, in the list's order. A file that is not found or cannot be read keeps
// the size -1, which TapeText writes as "missing".
std::vector<DataFileSum> dataFileSums(const FileLocator& files) {
  std::vector<DataFileSum> sums;
  for (const char* name : kRecordedDataFiles) {
    DataFileSum sum{name, -1, 0};
    if (const auto path = files.find(name, FileSearch::DirectoryThenData)) {
      std::string problem;
      if (const auto bytes = readWholeFile(*path, &problem)) {
        sum.size = static_cast<std::int64_t>(bytes->size());
        sum.hash = hashBytes(*bytes);
      }
    }
    sums.push_back(std::move(sum));
  }
  return sums;
}

// Keeps a file that is not there apart from one that is there but cannot be read. The status is
// asked for with an error code, so that a failed lookup does not throw.
void readPlayerAtStart(const FileLocator& files, RecordingHeader& header) {
  const auto path = files.directory() / "PLAYER.DAT";
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (!std::filesystem::exists(status)) {
    header.player = PlayerAtStart::Missing;
    return;
  }
  std::string problem;
  // The record is read by its first part, as the game reads it.
  if (const auto bytes = readFilePrefix(path, &problem)) {
    header.player = PlayerAtStart::File;
    header.playerBytes = *bytes;
  } else {
    header.player = PlayerAtStart::Unreadable;
  }
}

// The version line must come first: readRecording() refuses a text whose first command is another
// one. The player and fields lines are always written, because it also refuses a text without
// them.
TapeText::TapeText(const RecordingHeader& header) {
  lineOut("recording " + std::to_string(kRecordingVersion));
  if (!header.madeBy.empty()) lineOut("# " + header.madeBy);
  lineOut("# Replay with: voranex --replay FILE (or --headless --replay FILE). The lines are a script: see README.");
  lineOut("pace " + std::to_string(header.pace));
  switch (header.player) {
    case PlayerAtStart::Missing: lineOut("player none"); break;
    case PlayerAtStart::Unreadable: lineOut("player unreadable"); break;
    case PlayerAtStart::File: lineOut("player " + quoteBytes(header.playerBytes)); break;
  }
  if (header.recordElsewhere) lineOut("record elsewhere");
  for (const DataFileSum& sum : header.data) {
    if (sum.size < 0) {
      lineOut("data " + sum.name + " missing");
    } else {
      lineOut("data " + sum.name + " " + std::to_string(sum.size) + " " + hexHash(sum.hash));
    }
  }
  std::string fields = "fields";
  for (const std::string& name : header.fields) fields += " " + name;
  lineOut(fields);
}

// Writes the yields counted so far. A stretch of pass ends alone becomes `pass`; a single yield of
// another kind makes it `wait`, which counts yields of every kind. If a line could hold 100, then
// 250 yields would become 100, 100 and 50.
void TapeText::flushYields() {
  // A stretch longer than a recording's count may hold is written as several.
  for (; yields_ > 0; yields_ -= std::min(yields_, kMostRecordedYields))
    lineOut((allPasses_ ? "pass " : "wait ") + std::to_string(std::min(yields_, kMostRecordedYields)));
  allPasses_ = true;
}

// A line request typed as a reply with nothing else between its keys is
// `line TEXT`; any other is written key by key at its yields, all of it: a
// `line` is typed from a prompt on, and this request's prompt may have passed.
void TapeText::flushLineRequest(bool clean) {
  inLine_ = false;
  std::vector<TapeEvent> events;
  // Swapped out first, so that lineEvents_ is empty for the next request whichever way this one is
  // written.
  events.swap(lineEvents_);
  // The request's yields are dropped here, since a `line` command waits for its prompt and paces
  // its keys by itself.
  if (clean) {
    // A check at the request's prompt: `prompt`, the check, then the reply.
    for (const TapeEvent& event : events) {
      if (event.kind != TapeKind::Check) continue;
      lineOut("prompt");
      lineOut(stateLine("check", event));
    }
    std::string typed;
    for (const TapeEvent& event : events)
      if (event.kind == TapeKind::Key) typed += event.key;
    // There is a key to take off, because add() calls a request clean only when its keys end in
    // ENTER.
    typed.pop_back();  // the ENTER
    lineOut(typed.empty() ? "line" : "line " + typed);
    return;
  }
  // Goes back through the plain path in the order the events came, so the held yields are counted
  // again between the keys.
  for (const TapeEvent& event : events) addPlain(event);
}

// An event is in one of three places: outside a line request, where it is written plainly; inside
// one, where it is held in lineEvents_ until the reply is taken; or in the rest of a request
// already given up, where plainLine_ sends it on plainly until LineTaken.
void TapeText::add(const TapeEvent& event) {
  if (plainLine_) {
    if (event.kind == TapeKind::LineTaken) plainLine_ = false;
    addPlain(event);
    return;
  }
  const bool lineKey = event.kind == TapeKind::Key && event.lineInput;
  const bool prompt = event.kind == TapeKind::Yield && event.yield == YieldKind::LineWait && event.linePrompt;
  if (!inLine_) {
    if (!lineKey && !prompt) {
      addPlain(event);
      return;
    }
    // The yields before the request go out now, as the request may be written without passing
    // through addPlain().
    flushYields();
    inLine_ = true;
  }
  if (event.kind == TapeKind::LineTaken) {
    // Clean: the keys are printable, then ENTER, and the reply ends in no blank.
    std::string typed;
    for (const TapeEvent& e : lineEvents_)
      if (e.kind == TapeKind::Key) typed += e.key;
    // "GO" and ENTER is clean, and so is ENTER alone; "GO " and ENTER is not, nor is a reply with
    // a backspace among its keys.
    bool clean = !typed.empty() && typed.back() == '\r';
    // Stops one short of the end, since the last key is the ENTER and not printable.
    for (std::size_t i = 0; clean && i + 1 < typed.size(); ++i) clean = printable(typed[i]);
    if (clean && typed.size() >= 2 && typed[typed.size() - 2] == ' ') clean = false;
    if (!clean) {
      flushLineRequest(false);
      addPlain(event);
      return;
    }
    flushLineRequest(true);
    return;
  }
  // A check can be held only straight after the prompt, with nothing else gathered yet. The clean
  // form writes it before the reply, so a check that came between two keys would lose its place.
  const bool atPrompt =
      lineEvents_.size() == 1 && lineEvents_.front().kind == TapeKind::Yield && lineEvents_.front().linePrompt;
  const bool belongs = lineKey || (event.kind == TapeKind::Yield && event.yield == YieldKind::LineWait) ||
                       (event.kind == TapeKind::Check && atPrompt);
  if (!belongs) {
    // A key typed before the prompt, a clock read: the rest of the request
    // goes key by key too.
    flushLineRequest(false);
    plainLine_ = true;
    // With plainLine_ set, this call takes the first branch and goes no deeper.
    add(event);
    return;
  }
  lineEvents_.push_back(event);
}

// Yields are only counted; each kind that writes a line flushes them first, so the text keeps the
// order of the events. Even the flight remark does so and splits a stretch: 3 passes, the remark,
// 4 passes.
void TapeText::addPlain(const TapeEvent& event) {
  switch (event.kind) {
    case TapeKind::Yield:
      ++yields_;
      if (event.yield != YieldKind::PassEnd) allPasses_ = false;
      return;
    case TapeKind::LineTaken: return;  // positions count on from the last key
    case TapeKind::Key:
      flushYields();
      lineOut("key " + keyName(event.key));
      return;
    case TapeKind::Clock:
      flushYields();
      lineOut("clock " + clockText(event.value));
      return;
    case TapeKind::Check:
      flushYields();
      lineOut(stateLine("check", event));
      return;
    case TapeKind::FlightBegun:
      flushYields();
      lineOut("# flight " + std::to_string(event.value));
      return;
    case TapeKind::End:
      flushYields();
      lineOut(stateLine("end", event));
      return;
    case TapeKind::Stop:
      flushYields();
      lineOut("stop");
      return;
  }
}

// A request still open here has no taken reply, so it goes out key by key; a `line` would wait for
// a reply that never came. Its yields join the count, which is why the flush comes second.
void TapeText::finish() {
  if (inLine_) flushLineRequest(false);
  flushYields();
}

std::string recordingText(const RecordingHeader& header, const std::vector<TapeEvent>& events) {
  TapeText text(header);
  for (const TapeEvent& event : events) text.add(event);
  text.finish();
  return text.text();
}

// The length may be less than the text's, when a cut last line is left out. The list of checks
// sits behind a shared pointer, so copies of a body do not copy it. The first command is ready
// once the constructor returns.
RecordingBody::RecordingBody(std::shared_ptr<const std::string> text, std::size_t length, std::size_t first,
                             int firstLine, std::vector<std::int64_t> checks)
    : text_(std::move(text)), length_(length), first_(first), firstLine_(firstLine),
      checks_(std::make_shared<const std::vector<std::int64_t>>(std::move(checks))) {
  rewind();
}

void RecordingBody::rewind() {
  current_.reset();
  // Set to zero while current_ is empty, so that the next() below finds no command to count as
  // behind.
  checksBehind_ = 0;
  if (empty()) return;
  // Starts at the first line of the run with its number in the whole text, so that line numbers
  // are the same as in the first reading.
  reader_.emplace(std::string_view(*text_).substr(0, length_), first_, firstLine_, true);
  reader_->leaveSourcesEmpty();
  next();
}

void RecordingBody::next() {
  // Counts the command being left, not the one being fetched: while a check is current, it is
  // still the next one ahead.
  if (current_ && (current_->kind == CommandKind::Check || current_->kind == CommandKind::End)) ++checksBehind_;
  current_.reset();
  if (!reader_) return;
  // The text was read whole before: a line that is not sound now ends the feed.
  auto read = reader_->next();
  if (auto* command = std::get_if<ScriptCommand>(&read)) {
    current_ = std::move(*command);
  } else {
    reader_.reset();
  }
}

// The commands carry no source of their own here, so it is asked of the reader, whose last command
// is the current one.
std::string RecordingBody::source() const { return current_ ? reader_->sourceOfLast() : std::string(); }

// Without a reader, next() finds nothing more until rewind() makes a new one.
void RecordingBody::toEnd() {
  current_.reset();
  reader_.reset();
}

// The passes noted at the next check or end line. With 120 and 300 in the list and one check
// behind, this is 300; with both behind, nothing.
std::optional<std::int64_t> RecordingBody::checkedPassesAhead() const {
  if (!checks_ || checksBehind_ >= checks_->size()) return std::nullopt;
  return (*checks_)[checksBehind_];
}

// Gives the recording, or the reason against it as a phrase without a subject ("is empty"), for
// the caller to put a name before. The text goes into shared ownership first, as the body reads
// from it long after this returns.
std::variant<Recording, std::string> readRecording(std::string owned) {
  const auto shared = std::make_shared<const std::string>(std::move(owned));
  std::string_view text = *shared;
  if (text.empty()) return std::string("is empty");
  // The version first, so that a newer recording is told as such and not as
  // one with unknown commands.
  std::int64_t version = 0;
  {
    ScriptReader firstLine(text);
    const auto read = firstLine.next();
    const auto* command = std::get_if<ScriptCommand>(&read);
    if (command == nullptr || command->kind != CommandKind::Recording) return std::string("is not a VORANEX recording");
    version = command->count;
  }
  if (version > kRecordingVersion)
    return "was made by a newer VORANEX (recording version " + std::to_string(version) + "; this one reads version " +
           std::to_string(kRecordingVersion) + ")";
  // A cut line may read as another whole one ("pass 12" as "pass 1").
  const std::size_t lineEnd = text.find_last_of("\r\n");
  // In "wait 3", a line end and "pass 1", the last line end is at 6 and the last character at 12,
  // so the text is cut back to its first 7 characters. Without a line end nothing is left, and the
  // header is then found wanting below.
  const bool cut = lineEnd != text.size() - 1;
  if (cut) text = text.substr(0, lineEnd == std::string_view::npos ? 0 : lineEnd + 1);

  // Every line is read here, so that a faulty one refuses the recording
  // before its run; the body is parsed again, a command at a time, as it is fed.
  Recording recording;
  recording.cut = cut;
  bool sawPlayer = false, sawFields = false, inBody = false;
  std::size_t bodyStart = 0;
  int bodyLine = 0;
  std::vector<std::int64_t> checks;
  std::int64_t yieldsInAll = 0;
  ScriptReader reader(text);
  reader.leaveSourcesEmpty();
  for (;;) {
    // Taken before the read, which moves the reader on: the first command of the run needs the
    // place where its own line starts.
    const std::size_t lineStart = reader.at();
    const int lineNumber = reader.lineNumber();
    auto read = reader.next();
    if (const auto* error = std::get_if<ScriptError>(&read))
      return "is damaged: line " + std::to_string(error->lineNumber) + " (" + error->source + "): " + error->message;
    auto* next = std::get_if<ScriptCommand>(&read);
    // Neither an error nor a command: the text is at its end.
    if (next == nullptr) break;
    const ScriptCommand& command = *next;
    const bool header = command.kind == CommandKind::Recording || command.kind == CommandKind::Pace ||
                        command.kind == CommandKind::Player || command.kind == CommandKind::Record ||
                        command.kind == CommandKind::Data || command.kind == CommandKind::Fields;
    if (header && inBody)
      return "is damaged: line " + std::to_string(command.lineNumber) + " (" + reader.sourceOfLast() +
             "): the header's lines come before the run's";
    // Set by an `end` or `stop` line, so a second one is refused as well.
    if (recording.complete)
      return "is damaged: line " + std::to_string(command.lineNumber) + " (" + reader.sourceOfLast() +
             "): nothing may follow the run's end";
    switch (command.kind) {
      case CommandKind::Recording: break;
      case CommandKind::Pace: recording.header.pace = static_cast<int>(command.count); break;
      case CommandKind::Player:
        sawPlayer = true;
        recording.header.player = command.player;
        recording.header.playerBytes = command.text;
        break;
      case CommandKind::Record: recording.header.recordElsewhere = true; break;
      case CommandKind::Data: recording.header.data.push_back({command.text, command.count, command.hash}); break;
      case CommandKind::Fields:
        sawFields = true;
        recording.header.fields = command.words;
        break;
      case CommandKind::Advance:
        return "is damaged: line " + std::to_string(command.lineNumber) + " (" + reader.sourceOfLast() +
               "): a recording has no advance";
      // Whatever is not a header line belongs to the run, and the first such line closes the
      // header, which must have its player and fields by then.
      default:
        if (!sawPlayer || !sawFields)
          return "is cut short: its header has no " + std::string(sawPlayer ? "fields" : "player") + " line";
        if (!inBody) {
          bodyStart = lineStart;
          bodyLine = lineNumber;
        }
        inBody = true;
        // The same two kinds, in the same order, as RecordingBody::next() counts; if the two
        // differ, checkedPassesAhead() gives the wrong entry.
        if (command.kind == CommandKind::Check || command.kind == CommandKind::End) checks.push_back(command.count);
        // Summed over the lines, as flushYields() may split one long stretch into several.
        if (command.kind == CommandKind::Pass || command.kind == CommandKind::Wait) yieldsInAll += command.count;
        if (yieldsInAll > kMostRecordedYieldsInAll)
          return "is damaged: line " + std::to_string(command.lineNumber) + " (" + reader.sourceOfLast() +
                 "): its passes and waits come to more than the " + std::to_string(kMostRecordedYieldsInAll) +
                 " yields a recording holds in all";
        if (command.kind == CommandKind::End || command.kind == CommandKind::Stop) recording.complete = true;
        break;
    }
  }
  // Asked again for a text that ends within its header and so never came to a line of the run.
  if (!sawPlayer || !sawFields)
    return "is cut short: its header has no " + std::string(sawPlayer ? "fields" : "player") + " line";
  if (cut && recording.complete) return std::string("is damaged: a piece of a line follows the run's end");
  // text.size() is the length after a cut line was taken off, so the body never reaches that line.
  // A recording with a header alone keeps its empty body.
  if (inBody) recording.body = RecordingBody(shared, text.size(), bodyStart, bodyLine, std::move(checks));
  return recording;
}

}  // namespace vx
