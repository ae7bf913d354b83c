/*
 * Keeps one blank cursor, made on first need and kept for the run, and the id of the one window
 * that should show it. Entering that window sets the blank cursor; entering any other sets SDL's
 * default arrow.
 */
#include "platform/cursor.hpp"

#include <SDL.h>

#include <array>

namespace dv {
namespace {

std::uint32_t g_blank_window = 0;
SDL_Cursor* g_blank = nullptr;

SDL_Cursor* blankCursor() {
  // A failed create leaves g_blank null, so the next call tries again, and the callers then leave
  // the cursor as it is.
  if (!g_blank) {
    // 32×32, every pixel transparent (data 0, mask 0).
    static const std::array<Uint8, 32 * 32 / 8> zeros{};
    g_blank = SDL_CreateCursor(zeros.data(), zeros.data(), 32, 32, 0, 0);
  }
  return g_blank;
}

}  // namespace

void setBlankPointerWindow(std::uint32_t id) {
  g_blank_window = id;
  if (SDL_Cursor* c = blankCursor()) SDL_SetCursor(c);
}

void pointerEntered(std::uint32_t id) {
  // Id 0 never matches, so until a blank window is set every window gets the arrow.
  if (id != 0 && id == g_blank_window) {
    if (SDL_Cursor* c = blankCursor()) SDL_SetCursor(c);
  } else if (SDL_Cursor* arrow = SDL_GetDefaultCursor()) {
    SDL_SetCursor(arrow);
  }
}

}  // namespace dv
