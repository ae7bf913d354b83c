#include "platform/sdl_session.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace dv {

SdlSession::SdlSession() {
  // A full-screen window must stay up while the error dialog has the focus.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    throw std::runtime_error(std::string("SDL: ") + SDL_GetError());
  }
  IMG_Init(IMG_INIT_PNG);
  if (TTF_Init() != 0) {
    std::string why = TTF_GetError();
    SDL_Quit();
    throw std::runtime_error("SDL_ttf: " + why);
  }
}

SdlSession::~SdlSession() {
  TTF_Quit();
  IMG_Quit();
  SDL_Quit();
}

void endProcess(int code) {
  // SDL_Quit gives the display its own mode back and closes the connection cleanly;
  // nothing of the program runs after it.
  SDL_Quit();
  std::_Exit(code);
}

}  // namespace dv
