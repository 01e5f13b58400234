// The least window manager the window tests need on a bare virtual X display:
// it maps and places windows as they ask, gives them the keyboard focus, and
// does what a desktop does for fullscreen (_NET_WM_STATE_FULLSCREEN: the
// window covers the screen, and gets its old place back after). It announces
// itself the standard way, so SDL asks it for fullscreen as it asks any
// desktop.
//
//   window_test_wm run            be the window manager until killed
//   window_test_wm close WINDOW   what a title bar's close button does: send
//                                 the window WM_DELETE_WINDOW
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

namespace {

// Where a window stood before it went fullscreen. An entry in the saved map is also the only
// record that the window is fullscreen now.
struct Place {
  int x = 0, y = 0;
  unsigned width = 0, height = 0;
};

// Xlib's default handler ends the process on an error. A window can vanish between its request and
// the manager's answer, and that must not stop the manager.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

// False makes the server create a name it does not know yet, so a client started later gets the
// same atom.
Atom atom(Display* display, const char* name) { return XInternAtom(display, name, False); }

void announce(Display* display, Window root) {
  // A tiny window, never mapped, that only carries properties. It has to live as long as the
  // manager, since clients follow the root's property to it.
  const Window check = XCreateSimpleWindow(display, root, -10, -10, 1, 1, 0, 0, 0);
  const Atom supportingCheck = atom(display, "_NET_SUPPORTING_WM_CHECK");
  XChangeProperty(display, root, supportingCheck, XA_WINDOW, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&check), 1);
  // The window names itself as well, which lets a client tell a running manager from a property
  // left behind by a dead one. Data of format 32 is passed as an array of longs, which Window and
  // Atom match even where long has 64 bits.
  XChangeProperty(display, check, supportingCheck, XA_WINDOW, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&check), 1);
  const char name[] = "window-test-wm";
  XChangeProperty(display, check, atom(display, "_NET_WM_NAME"), atom(display, "UTF8_STRING"), 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(name), static_cast<int>(std::strlen(name)));
  const Atom supported[] = {atom(display, "_NET_WM_STATE"), atom(display, "_NET_WM_STATE_FULLSCREEN")};
  XChangeProperty(display, root, atom(display, "_NET_SUPPORTED"), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(supported), 2);
}

void setFullscreen(Display* display, Window window, bool on, std::map<Window, Place>& saved) {
  const Atom state = atom(display, "_NET_WM_STATE");
  const Atom fullscreen = atom(display, "_NET_WM_STATE_FULLSCREEN");
  const bool isOn = saved.count(window) != 0;
  // A repeated request to turn fullscreen on must stop here, or the screen-sized place would
  // overwrite the saved one and the window could not go back.
  if (on == isOn) return;
  if (on) {
    Window root = 0;
    Place place;
    unsigned border = 0, depth = 0;
    // The windows are not put into frames, so their parent is the root and this position can be
    // handed straight back to XMoveResizeWindow.
    XGetGeometry(display, window, &root, &place.x, &place.y, &place.width, &place.height, &border, &depth);
    saved[window] = place;
    const int screen = DefaultScreen(display);
    XMoveResizeWindow(display, window, 0, 0, static_cast<unsigned>(DisplayWidth(display, screen)),
                      static_cast<unsigned>(DisplayHeight(display, screen)));
    XRaiseWindow(display, window);
    // Clients read this property to learn that the change was made, so it is written for both
    // directions; turning off leaves an empty list.
    XChangeProperty(display, window, state, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&fullscreen), 1);
  } else {
    const Place place = saved[window];
    saved.erase(window);
    XMoveResizeWindow(display, window, place.x, place.y, place.width, place.height);
    XChangeProperty(display, window, state, XA_ATOM, 32, PropModeReplace, nullptr, 0);
  }
}

int run(Display* display) {
  const Window root = DefaultRootWindow(display);
  // Redirection sends map and configure requests here instead of carrying them out, so a request
  // the loop dropped would leave its window unmapped or unmoved. One client at a time may hold it
  // on the root. The XSync brings a refusal back while the default error handler is still in
  // place, which ends the program instead of letting it announce itself.
  XSelectInput(display, root, SubstructureRedirectMask | SubstructureNotifyMask);
  XSync(display, False);
  XSetErrorHandler(ignoreErrors);
  announce(display, root);
  // The server must have the properties before the line below goes out, so a starter that waits
  // for it finds the manager announced. The flush matters because output to a pipe is buffered.
  XSync(display, False);
  std::puts("ready");
  std::fflush(stdout);
  const Atom state = atom(display, "_NET_WM_STATE");
  const Atom fullscreen = atom(display, "_NET_WM_STATE_FULLSCREEN");
  std::map<Window, Place> saved;
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    switch (event.type) {
      case MapRequest:
        XMapRaised(display, event.xmaprequest.window);
        // Requests are handled in order, so the window is already mapped when it gets the focus;
        // focusing an unmapped window is an error.
        XSetInputFocus(display, event.xmaprequest.window, RevertToPointerRoot, CurrentTime);
        break;
      case ConfigureRequest: {
        const XConfigureRequestEvent& request = event.xconfigurerequest;
        XWindowChanges changes{};
        changes.x = request.x;
        changes.y = request.y;
        changes.width = request.width;
        changes.height = request.height;
        changes.border_width = request.border_width;
        changes.sibling = request.above;
        changes.stack_mode = request.detail;
        // The mask tells which fields the client really set; the server ignores the others, so all
        // can be copied.
        XConfigureWindow(display, request.window, static_cast<unsigned>(request.value_mask), &changes);
        break;
      }
      case ClientMessage:
        // One message can change two states, so the atom may stand in either slot.
        if (event.xclient.message_type == state && (static_cast<Atom>(event.xclient.data.l[1]) == fullscreen ||
                                                    static_cast<Atom>(event.xclient.data.l[2]) == fullscreen)) {
          const long action = event.xclient.data.l[0];  // 0 remove, 1 add, 2 toggle
          // Toggle turns fullscreen on only if no place is saved; action 0 leaves this false.
          const bool on = action == 1 || (action == 2 && saved.count(event.xclient.window) == 0);
          setFullscreen(display, event.xclient.window, on, saved);
        }
        break;
      // Window ids can be used again, and a stale entry would make a new window count as
      // fullscreen.
      case DestroyNotify: saved.erase(event.xdestroywindow.window); break;
      default: break;
    }
    XFlush(display);
  }
}

int close(Display* display, Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = atom(display, "WM_PROTOCOLS");
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(atom(display, "WM_DELETE_WINDOW"));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server delivers the event to the client that created the window,
  // whatever events it selected.
  XSendEvent(display, window, False, NoEventMask, &event);
  XSync(display, False);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "window_test_wm: cannot open the display\n");
    return 1;
  }
  if (argc == 2 && std::strcmp(argv[1], "run") == 0) return run(display);
  if (argc == 3 && std::strcmp(argv[1], "close") == 0) {
    // Base 0 accepts the window id in decimal or as hexadecimal with 0x.
    const int status = close(display, std::strtoul(argv[2], nullptr, 0));
    XCloseDisplay(display);
    return status;
  }
  std::fprintf(stderr, "usage: window_test_wm run | close WINDOW\n");
  return 2;
}
