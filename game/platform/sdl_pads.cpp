/*
 * Translates SDL game-controller events into PadKeys calls and keeps the controllers open. take()
 * opens a controller when SDL adds it, keyed by its joystick instance id, and closes it on
 * removal. For removal, button and stick events it appends whatever PadKeys returns to the
 * caller's queue. repeats() appends the repeats PadKeys reports as due. Buttons and axes that are
 * not listed here become Other.
 */
#include "platform/sdl_pads.hpp"

#include <SDL.h>

namespace dv {
namespace {

PadButton buttonOf(std::uint8_t b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A:
      return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
      return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
      return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
      return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK:
      return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_START:
      return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return PadButton::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return PadButton::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return PadButton::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return PadButton::Right;
    default:
      return PadButton::Other;
  }
}

// Only the left stick's two axes are told apart; every other axis is passed on as Other.
PadAxis axisOf(std::uint8_t a) {
  switch (a) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      return PadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY:
      return PadAxis::LeftY;
    default:
      return PadAxis::Other;
  }
}

}  // namespace

// Closes the controllers still open at the end; those already removed were closed and erased in
// take().
SdlPads::~SdlPads() {
  for (const auto& [id, controller] : open_) SDL_GameControllerClose(controller);
}

bool SdlPads::take(const SDL_Event& e, const std::function<PadContext()>& context,
                   std::deque<InputEvent>& out) {
  std::vector<InputEvent> events;
  const std::uint64_t now = SDL_GetTicks64();
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // `which` is a device index here; the instance id names the controller from now on.
      if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
        if (open_.count(id)) {
          SDL_GameControllerClose(c);  // announced twice: already open
        } else {
          open_[id] = c;
        }
      }
      // Taken (true) even when the open fails, so the caller never treats an add as an ordinary
      // event; an add makes no key events.
      return true;
    case SDL_CONTROLLERDEVICEREMOVED: {
      // Here `which` is the instance id, the same key used when the controller was opened.
      const auto it = open_.find(e.cdevice.which);
      if (it != open_.end()) {
        SDL_GameControllerClose(it->second);
        open_.erase(it);
      }
      // PadKeys is asked for its events for this id whether or not the controller was open here.
      events = keys_.removed(e.cdevice.which, now);
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      // The context is asked only for buttons; when it is unset, PadContext's default is used.
      events =
          keys_.button(e.cbutton.which, buttonOf(e.cbutton.button),
                       e.type == SDL_CONTROLLERBUTTONDOWN, context ? context() : PadContext{}, now);
      break;
    case SDL_CONTROLLERAXISMOTION:
      events = keys_.axis(e.caxis.which, axisOf(e.caxis.axis), e.caxis.value, now);
      break;
    default:
      return false;
  }
  // Every case that breaks out of the switch appends here in one go, and the list may be empty.
  out.insert(out.end(), events.begin(), events.end());
  return true;
}

void SdlPads::repeats(std::uint64_t now_ms, std::deque<InputEvent>& out) {
  for (const InputEvent& e : keys_.repeats(now_ms)) out.push_back(e);
}

}  // namespace dv
