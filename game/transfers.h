#pragma once
// The operations that end or restart a flight never return to their caller.
// They are carried as these exceptions, each caught by the one loop that owns
// the step that follows; nothing of the abandoned pass runs after the throw.

namespace vx {

// `crashReason` is set: the crash report, then the debriefing.
struct CrashTransfer {};

// Straight to the debriefing: the quit key, the splash, the defeat.
struct DebriefingTransfer {};

// A good landing: the main loop begins a new pass with `onDeck` set.
struct RestartPassTransfer {};

}  // namespace vx
