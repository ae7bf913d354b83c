/*
 * Forwards each operation to one shared player that is made on first use. Channel 1's timer is
 * switched on or off only after the player's call returns, so a call that throws leaves the timer
 * as it was. Once a second, the timer restarts channel 1 from 0 when its position has not moved
 * since the last tick.
 */
#include "audio/music.hpp"

#include <cstdio>

#include "play/game_error.hpp"

namespace dv {
namespace {
constexpr std::uint32_t kSnd1Ms = 1000;
}

Music::Music(EventLoop& loop, MediaEngineFactory& engines) : loop_(loop), engines_(engines) {}

sound& Music::shared() {
  if (!snd1_) snd1_ = std::make_unique<Timer>(loop_, kSnd1Ms, false, [this] { snd1_Timer(); });
  if (!player_) player_ = std::make_unique<sound>(engines_);
  return *player_;
}

void Music::LoadSnd1(const std::string& file) {
  shared().Load1(file);
}

void Music::renderAhead(const std::string& file) {
  engines_.prepare(file);
}

void Music::PlaySnd1() {
  shared().Play1();
  snd1_->setEnabled(true);
}

void Music::PauseSnd1() {
  shared().Pause1();
  snd1_->setEnabled(false);
}

void Music::StopSnd1() {
  shared().Stop1();
  snd1_->setEnabled(false);
}

void Music::LoadSnd2(const std::string& file) {
  shared().Load2(file);
}

void Music::PlaySnd2() {
  shared().Play2();
}

void Music::PauseSnd2() {
  shared().Pause2();
}

void Music::StopSnd2() {
  shared().Stop2();
}

void Music::snd1_Timer() {
  try {
    sound& player = *player_;
    if (player.Position1() == last_pos1_) {
      player.Position1(0);
      player.Play1();
    }
    // The position is read after any restart, so the next tick compares against the restarted
    // piece and not the ended one.
    last_pos1_ = player.Position1();
  } catch (const GameError& e) {
    // Only when channel 1 has lost its file while the loop runs: the loop ends quietly.
    std::fprintf(stderr, "music: loop stopped: %s\n", e.what());
    snd1_->setEnabled(false);
  }
}

}  // namespace dv
