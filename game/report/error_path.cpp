/*
 * Calls PrePause(false) on the game window, has the dialog record the error, then shows it modally
 * until it closes.
 */
#include "report/error_path.hpp"

#include "platform/event_loop.hpp"
#include "report/mistake.hpp"

namespace dv {

void takeErrorPath(GameHost& window, const std::string& FormName, Mistake& mistake, EventLoop& loop,
                   const GameError& e) {
  window.PrePause(false);
  mistake.MakeReport(FormName, e.number(), e.description());
  loop.showModal(mistake);
}

}  // namespace dv
