#pragma once
// The sequence of a flight, from the restart point to the wait on the deck:
// variables, title picture, tables, the text screens, the pilot record, the
// cockpit and its screen blocks, the first drawing of the instruments and the
// deck. The launch key then hands over to the main loop, which never returns.

namespace vx {

struct Game;

// Everything up to the wait on the deck.
void prepareFlight(Game& game);
// The wait on the deck: only the throttle keys and the launch key act; the
// launch leads into the main loop, so this never returns.
[[noreturn]] void waitOnDeck(Game& game);

}  // namespace vx
