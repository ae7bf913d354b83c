#include "platform/sdl_session.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "platform/compositor_link.hpp"
#include "platform/quit_signals.hpp"
#include "startup/program_name.hpp"

namespace dv {
namespace {

// How long the compositor has to answer our first question.
constexpr int kCompositorAnswerMs = 5000;

// Our own connection to the compositor while SDL runs on Wayland.
std::unique_ptr<CompositorLink>& compositor() {
  static std::unique_ptr<CompositorLink> link;
  return link;
}

bool isWayland(const char* driver) {
  return driver && std::strcmp(driver, "wayland") == 0;
}

// SDL's stand-ins for a display: used only when asked for by name.
bool isStandIn(const char* driver) {
  return std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
         std::strcmp(driver, "evdev") == 0;
}

// SDL's Wayland driver cannot start on a compositor without a seat (it crashes), and waits
// for ever on one that does not answer: the compositor is asked first. An answer other than
// Ready leaves compositor() empty and says why.
std::string askCompositor() {
  auto link = std::make_unique<CompositorLink>(kCompositorAnswerMs);
  if (link->answer() != CompositorLink::Answer::Ready) return link->why();
  compositor() = std::move(link);
  return {};
}

// Xlib calls this when the connection to the X server breaks. Everything that still holds
// the display would talk to the dead connection again, so nothing of the program runs after
// it: not even the exit hooks that the Xlib default (exit()) would run.
int lostDisplay(Display*) {
  sayFromAnyThread("the display connection was lost\n");
  _exit(1);
}

// Xlib calls this for an X protocol error: a request the server refused. Xlib's own
// handler would end the process with exit() from inside whatever SDL call is running, and
// the exit hooks then crash on the half-closed display. None of these errors stops the
// game: an error about a window that is already gone (BadWindow: SDL wakes its event wait
// by sending an event to the last window it waited on, which may just have been destroyed
// while the program shuts down) is dropped; any other is said once on stderr.
int refusedRequest(Display*, XErrorEvent* error) {
  if (error->error_code == BadWindow) return 0;
  static bool said = false;
  if (!said) {
    said = true;
    std::fprintf(stderr, "%s: the X server refused a request (error %d, request %d)\n",
                 programName(), error->error_code, error->request_code);
  }
  return 0;
}

// Installs lostDisplay and refusedRequest in the process's Xlib. Twice over on X:
//  - before SDL's x11 driver starts (`load`: Xlib is loaded for it, and stays): SDL keeps the
//    handler it finds then and puts it back as it ends, before it closes its connections.
//    One of them carries only its wake-ups and is never read, so the refusal of a wake-up
//    sent to a window destroyed meanwhile arrives just then; with Xlib's default handler in
//    place it would end the program with status 1 at its very end;
//  - after it started, in place of SDL's own handler (nothing to do on other drivers).
void installXHandlers(bool load) {
  void* xlib = dlopen("libX11.so.6", load ? RTLD_NOW : RTLD_NOW | RTLD_NOLOAD);
  if (!xlib) return;
  using IoHandler = int (*)(Display*);
  using SetIoHandler = IoHandler (*)(IoHandler);
  if (auto set = reinterpret_cast<SetIoHandler>(dlsym(xlib, "XSetIOErrorHandler"))) {
    set(lostDisplay);
  }
  using ErrorHandler = int (*)(Display*, XErrorEvent*);
  using SetErrorHandler = ErrorHandler (*)(ErrorHandler);
  if (auto set = reinterpret_cast<SetErrorHandler>(dlsym(xlib, "XSetErrorHandler"))) {
    set(refusedRequest);
  }
  if (!load) dlclose(xlib);  // SDL keeps its own reference
}

bool isX11(const char* driver) {
  return driver && std::strcmp(driver, "x11") == 0;
}

bool startVideo() {
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (asked && *asked) {
    if (isWayland(asked)) {
      if (const std::string why = askCompositor(); !why.empty()) {
        throw std::runtime_error(std::string("SDL video (") + asked + "): " + why);
      }
    }
    if (isX11(asked)) installXHandlers(true);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    throw std::runtime_error(std::string("SDL video (") + asked + "): " + SDL_GetError());
  }
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const char* driver = SDL_GetVideoDriver(i);
    if (!driver || isStandIn(driver)) continue;
    if (isWayland(driver) && !askCompositor().empty()) continue;
    if (isX11(driver)) installXHandlers(true);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    const bool ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (ok) return true;
    compositor().reset();
  }
  return false;
}

}  // namespace

SdlSession::SdlSession() {
  // A full-screen window must stay up while the error dialog has the focus.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // Window pictures go through the window's own pixel surface, never through a GPU context.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Termination signals are ours (QuitSignals): SDL's handlers would only mark a quit as due
  // for the next time the loop happens to wake.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // One window class however the program is named on disk, so that the desktop entry's
  // StartupWMClass finds the window (X11's WM_CLASS, Wayland's app id); the user's own
  // setting of either stays.
  setenv("SDL_VIDEO_X11_WMCLASS", kWindowClass, 0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", kWindowClass, 0);
  if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    throw std::runtime_error(std::string("SDL: ") + SDL_GetError());
  }
  try {
    quit_signals_ = std::make_unique<QuitSignals>();
    if (!startVideo()) throw NoDisplay();
  } catch (...) {
    quit_signals_.reset();
    compositor().reset();
    SDL_Quit();
    throw;
  }
  if (isX11(SDL_GetCurrentVideoDriver())) installXHandlers(false);
  // The game reads keys, never text: SDL's text input (on by default) would pass every key
  // through the input method and add a text event to it.
  SDL_StopTextInput();
  if (isWayland(SDL_GetCurrentVideoDriver())) {
    // SDL 2 reaches a Wayland window only through its GPU texture path: no pixel surface of
    // the window's own exists there.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "1");
    if (compositor()) compositor()->watch();
  } else {
    compositor().reset();
  }
  // Gamepads are optional: without the subsystem the game plays by keyboard alone.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    std::fprintf(stderr, "%s: no gamepads: %s\n", programName(), SDL_GetError());
  }
  IMG_Init(IMG_INIT_PNG);
  if (TTF_Init() != 0) {
    std::string why = TTF_GetError();
    quit_signals_.reset();
    SDL_Quit();
    throw std::runtime_error("SDL_ttf: " + why);
  }
}

SdlSession::~SdlSession() {
  TTF_Quit();
  IMG_Quit();
  quit_signals_.reset();
  SDL_Quit();
  compositor().reset();
}

void endIfDisplayLost() {
  if (compositor()) compositor()->endIfLost();
}

void endProcess(int code) {
  // SDL_Quit gives the display its own mode back and closes the connection cleanly;
  // nothing of the program runs after it.
  SDL_Quit();
  std::_Exit(code);
}

}  // namespace dv
