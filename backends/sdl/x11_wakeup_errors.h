#pragma once
// A race in SDL's X11 driver, taken out of the way. While SDL waits for an
// event it wakes itself by sending an event to its own window over a second
// connection to the X server. When the window is closed, that event may reach
// the server after the window is gone; the server's complaint is read when
// SDL closes the second connection at the end, and Xlib's default answer to
// it prints "X Error of failed request: BadWindow" and ends the program with
// status 1 instead of 0. This handler lets exactly that complaint pass and
// leaves every other one to the handler before it (Xlib's own).

namespace vx {

// Installs the handler. Before SDL's video starts: SDL puts back the handler
// it found there before it closes its connections.
void forgiveLateWakeupEvents();

}  // namespace vx
