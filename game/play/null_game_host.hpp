#pragma once
// A host without a window: every call does nothing. Tools, tests and benchmarks derive from
// it and override only what they watch.

#include "play/game_host.hpp"

namespace dv {

class NullGameHost : public GameHost {
 public:
  void LevelDraw() override {}
  void LevelChrDraw() override {}
  void MePaint() override {}
  void PlayEffect(int16_t) override {}
  void LoadSnd1(const std::string&) override {}
  void PlaySnd1() override {}
  void StopSnd1() override {}
  void PrePause(bool) override {}
  void maximize() override {}
  void closeWindow() override {}
  void showMenu(bool) override {}
  void errorPath(const GameError&) override {}
};

}  // namespace dv
