#pragma once
// The media player `sound`: two independent channels (1 and 2), each holding at most one
// loaded file, played from the start, paused, stopped, and positioned in whole seconds.
// The program keeps one instance, owned by the `music` window. Every failure of an engine
// goes to the caller unchanged (GameError); nothing here catches.

#include <cstdint>
#include <memory>
#include <string>

#include "audio/media_engine.hpp"

namespace dv {

class sound {
 public:
  explicit sound(MediaEngineFactory& engines);
  sound(const sound&) = delete;
  sound& operator=(const sound&) = delete;

  // Loads always make a fresh engine. The channel's previous engine is released first, so
  // what played on the channel stops even when the new file then fails to open; after a
  // failed open the channel holds the new, empty engine.
  void Load1(const std::string& SndPath) { load(0, SndPath); }
  void Load2(const std::string& SndPath2) { load(1, SndPath2); }
  // Play always starts from 0: run, then the position goes to 0. There is no resume.
  void Play1() { play(0); }
  void Play2() { play(1); }
  void Stop1() { held(0).stop(); }
  void Stop2() { held(1).stop(); }
  void Pause1() { held(0).pause(); }
  void Pause2() { held(1).pause(); }
  // The position in whole seconds, rounded to the nearest, halves to even (2.5 reads 2,
  // 3.5 reads 4). A position that does not fit 16 bits (32 767.5 s or more) fails with 6.
  std::int16_t Position1() const { return position(0); }
  std::int16_t Position2() const { return position(1); }
  void Position1(std::int16_t NewPos1) { held(0).setPosition(NewPos1); }
  void Position2(std::int16_t NewPos2) { held(1).setPosition(NewPos2); }

 private:
  void load(int index, const std::string& path);
  void play(int index);
  std::int16_t position(int index) const;
  // The channel's engine; an empty channel fails with 91.
  MediaEngine& held(int index) const;

  MediaEngineFactory& engines_;
  std::unique_ptr<MediaEngine> channel_[2];
};

}  // namespace dv
