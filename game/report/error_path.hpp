#pragma once
// The common error path of the game window's guarded procedures (its load handler,
// LevelLoad, LevelDraw, LevelChrDraw, step_Timer, ChrStep).

#include <string>

#include "play/game_error.hpp"
#include "play/game_host.hpp"

namespace dv {

class EventLoop;
class Mistake;

// PrePause(false) on `window`, MakeReport(FormName, number, description), then shows
// `mistake` modally and returns when it has closed. The caller then leaves its procedure.
void takeErrorPath(GameHost& window, const std::string& FormName, Mistake& mistake, EventLoop& loop,
                   const GameError& e);

}  // namespace dv
