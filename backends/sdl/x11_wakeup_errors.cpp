/*
 * Swallows the X server's BadWindow answer to a sent event and passes other errors to the earlier
 * handler; without X11 it does nothing.
 */
#include "backends/sdl/x11_wakeup_errors.h"

#ifdef VORANEX_WITH_X11
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#endif

namespace vx {

#ifdef VORANEX_WITH_X11
namespace {
XErrorHandler handlerBefore = nullptr;

int forgiveWakeupToAGoneWindow(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  return handlerBefore != nullptr ? handlerBefore(display, error) : 0;
}
}  // namespace

void forgiveLateWakeupEvents() {
  // A second installation would save this handler as its own predecessor, and passing errors on
  // would never end.
  if (handlerBefore != nullptr) return;
  handlerBefore = XSetErrorHandler(forgiveWakeupToAGoneWindow);
}
#else
void forgiveLateWakeupEvents() {}
#endif

}  // namespace vx
