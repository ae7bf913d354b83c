#pragma once
// The hidden window `music`: the front end of the program's one media player. It is created
// by the first call of any of its operations and lives for the run. Its timer `snd1`
// (1000 ms) loops channel 1: it runs while channel 1 plays, and, being this window's own
// timer, it keeps firing while another window is modal and while the game is paused.
// Failures of the player go to the caller; a failing operation leaves `snd1` as it was.

#include <cstdint>
#include <memory>
#include <string>

#include "audio/media_engine.hpp"
#include "audio/sound.hpp"
#include "platform/game_sound.hpp"
#include "platform/timer.hpp"

namespace dv {

class EventLoop;

class Music : public MusicChannel {
 public:
  Music(EventLoop& loop, MediaEngineFactory& engines);
  Music(const Music&) = delete;
  Music& operator=(const Music&) = delete;

  void LoadSnd1(const std::string& file) override;     // `file`: the full path of a media file
  void PlaySnd1() override;                            // plays from the start and starts the loop
  void PauseSnd1();                                    // pauses and stops the loop
  void StopSnd1() override;                            // stops and stops the loop
  void renderAhead(const std::string& file) override;  // the engines prepare it
  // Channel 2 never loops.
  void LoadSnd2(const std::string& file);
  void PlaySnd2();
  void PauseSnd2();
  void StopSnd2();

  // For tests: the window's state; null / 0 before the first operation.
  const Timer* snd1() const { return snd1_.get(); }
  std::int16_t last_pos1() const { return last_pos1_; }
  const sound* player() const { return player_.get(); }

 private:
  // Creates the window and then the shared player on the first call.
  sound& shared();
  // The loop, once a second: a position equal to the one seen a tick ago means the piece has
  // ended (or, rarely, two ticks fell in one second): start it again from 0.
  void snd1_Timer();

  EventLoop& loop_;
  MediaEngineFactory& engines_;
  std::unique_ptr<Timer> snd1_;
  std::int16_t last_pos1_ = 0;
  std::unique_ptr<sound> player_;
};

}  // namespace dv
