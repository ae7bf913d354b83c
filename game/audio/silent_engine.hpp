#pragma once
// The media engine of a machine with no audio device or no sound font: it plays nothing but
// keeps the position on the program's clock exactly as a sounding engine would, so the music
// loop behaves the same. A missing file or one that is not MIDI still fails.

#include "audio/media_engine.hpp"
#include "platform/clock.hpp"

namespace dv {

class SilentMediaEngine : public MediaEngine {
 public:
  explicit SilentMediaEngine(const Clock& clock) : clock_(clock) {}
  void open(const std::string& path) override;
  void run() override;
  void pause() override { hold(); }
  void stop() override { hold(); }
  double position() const override;
  void setPosition(double seconds) override;

 private:
  void hold();

  const Clock& clock_;
  bool opened_ = false;
  double length_ = 0;
  bool running_ = false;
  double base_ = 0;             // the position when running_ last changed or was set
  std::uint64_t since_ms_ = 0;  // the clock then
};

class SilentMediaFactory : public MediaEngineFactory {
 public:
  explicit SilentMediaFactory(const Clock& clock) : clock_(clock) {}
  std::unique_ptr<MediaEngine> newMediaEngine(int) override {
    return std::make_unique<SilentMediaEngine>(clock_);
  }

 private:
  const Clock& clock_;
};

// No sound at all: effects are dropped.
class SilentEffectPlayer : public EffectPlayer {
 public:
  void play(std::span<const std::uint8_t>) override {}
};

}  // namespace dv
