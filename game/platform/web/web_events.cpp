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

void WebEventSource::readPads() {
  const auto now = std::uint64_t(emscripten_get_now());
  const bool connected = pads_.poll(pad_context_ ? pad_context_() : PadContext{}, now, queue_);
  pads_.repeats(now, queue_);
  pads_seen_ = connected || pads_.nextRepeat().has_value();
}

bool WebEventSource::poll(InputEvent& out) {
  if (queue_.empty()) readPads();
  if (queue_.empty()) return false;
  out = queue_.front();
  queue_.pop_front();
  return true;
}

void WebEventSource::wait(int timeout_ms) {
  if (!queue_.empty() || timeout_ms == 0) return;
  // With a pad connected the wait is cut into polls.
  if (pads_seen_ && (timeout_ms < 0 || timeout_ms > kPadPollMs)) timeout_ms = kPadPollMs;
  dv_wait(timeout_ms);
}

void WebEventSource::post(const InputEvent& event) {
  queue_.push_back(event);
  dv_wake();
}

}  // namespace dv
