#include "web/web_events.hpp"

#include <emscripten/html5.h>

#include "web/web_glue.hpp"
#include "web/web_key_map.hpp"

namespace dv {
namespace {

std::int16_t shiftOf(const EmscriptenKeyboardEvent& e) {
  return std::int16_t((e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0));
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* self) {
  const std::int16_t code = virtualKeyFromCode(e->code);
  if (code == 0) return EM_FALSE;  // the browser keeps keys the game has no use for
  InputEvent ev;
  ev.kind = type == EMSCRIPTEN_EVENT_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
  ev.key_code = code;
  ev.shift = shiftOf(*e);
  ev.repeat = e->repeat;
  static_cast<WebEventSource*>(self)->post(ev);
  // The page keeps its own shortcuts with Ctrl (reload, copy); the game's keys do not scroll.
  return e->ctrlKey ? EM_FALSE : EM_TRUE;
}

}  // namespace

WebEventSource::WebEventSource() {
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
}

WebEventSource::~WebEventSource() {
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
}

bool WebEventSource::poll(InputEvent& out) {
  if (queue_.empty()) return false;
  out = queue_.front();
  queue_.pop_front();
  return true;
}

void WebEventSource::wait(int timeout_ms) {
  if (!queue_.empty() || timeout_ms == 0) return;
  dv_wait(timeout_ms);
}

void WebEventSource::post(const InputEvent& event) {
  queue_.push_back(event);
  dv_wake();
}

}  // namespace dv
