/*
 * A GameHost that writes each callback as one line of text in calls, in call order, so tests can
 * compare whole sequences or count one entry. errorPath also keeps the GameError itself in errors.
 * LoadSnd1 throws when music_failure is set. clear() empties both records but leaves music_failure
 * as it is.
 */
#pragma once
// A GameHost that records every call, in order, as text.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "play/game_host.hpp"

namespace dv::testing {

class RecordingHost : public GameHost {
 public:
  std::vector<std::string> calls;          // e.g. "LevelDraw", "PlayEffect 103", "errorPath 13"
  std::vector<GameError> errors;           // every failure handed to errorPath
  std::optional<GameError> music_failure;  // thrown by LoadSnd1 when set

  void LevelDraw() override { calls.push_back("LevelDraw"); }
  void LevelChrDraw() override { calls.push_back("LevelChrDraw"); }
  void MePaint() override { calls.push_back("MePaint"); }
  void PlayEffect(int16_t id) override { calls.push_back("PlayEffect " + std::to_string(id)); }
  void LoadSnd1(const std::string& path) override {
    calls.push_back("LoadSnd1 " + path);
    // The call is recorded before the throw, so a failed load still shows in calls.
    if (music_failure) throw *music_failure;
  }
  void PlaySnd1() override { calls.push_back("PlaySnd1"); }
  void StopSnd1() override { calls.push_back("StopSnd1"); }
  void PrePause(bool show_menu) override {
    calls.push_back(std::string("PrePause ") + (show_menu ? "true" : "false"));
  }
  void maximize() override { calls.push_back("maximize"); }
  void closeWindow() override { calls.push_back("closeWindow"); }
  void showMenu(bool victory) override {
    calls.push_back(std::string("showMenu ") + (victory ? "true" : "false"));
  }
  void errorPath(const GameError& e) override {
    calls.push_back("errorPath " + std::to_string(e.number()));
    errors.push_back(e);
  }
  void onRestart() override { calls.push_back("restart"); }
  void onComplete() override { calls.push_back("complete"); }

  // Counts exact matches only; for example, "PlayEffect" alone does not match "PlayEffect 102".
  int count(const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
  }
  void clear() {
    calls.clear();
    errors.clear();
  }
};

}  // namespace dv::testing
