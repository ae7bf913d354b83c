#pragma once
// A media engine for tests: files are names with a length in seconds, time is a virtual
// clock, and every call is written to a journal ("1 open a.mid", "2 run", "1 release").
// Header-only, shared by the audio and shell tests.

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audio/media_engine.hpp"
#include "audio/media_errors.hpp"
#include "platform/clock.hpp"

namespace dv::test {

class FakeMedia : public MediaEngineFactory {
 public:
  explicit FakeMedia(const Clock& clock) : clock_(clock) {}

  // A playable file of `seconds`; "bad" files exist but are not MIDI; others are missing.
  void addFile(const std::string& path, double seconds) { files_[path] = seconds; }
  void addBadFile(const std::string& path) { files_[path] = -1; }

  std::vector<std::string> journal;
  // Per channel (1, 2): whether something is heard now.
  bool sounding(int channel) const {
    const Engine* e = live_[channel - 1];
    return e && e->running && e->length > 0 && e->position() < e->length;
  }
  // Per channel: the live engine's position in seconds (-1: none).
  double positionOf(int channel) const {
    const Engine* e = live_[channel - 1];
    return e ? e->position() : -1;
  }

  std::unique_ptr<MediaEngine> newMediaEngine(int channel) override {
    return std::make_unique<Engine>(*this, channel);
  }

 private:
  struct Engine : MediaEngine {
    Engine(FakeMedia& m, int ch) : media(m), channel(ch) { media.live_[ch - 1] = this; }
    ~Engine() override {
      note("release");
      if (media.live_[channel - 1] == this) media.live_[channel - 1] = nullptr;
    }
    void note(const std::string& what) {
      media.journal.push_back(std::to_string(channel) + " " + what);
    }
    void open(const std::string& path) override {
      note("open " + path);
      auto it = media.files_.find(path);
      if (it == media.files_.end()) throw mediaFileMissing(path);
      if (it->second < 0) throw mediaNotPlayable(path);
      length = it->second;
      base = 0;
    }
    void run() override {
      note("run");
      if (length <= 0 || running) return;
      since = media.clock_.now();
      running = true;
    }
    void pause() override {
      note("pause");
      hold();
    }
    void stop() override {
      note("stop");
      hold();
    }
    void hold() {
      base = position();
      running = false;
    }
    double position() const override {
      double p = base;
      if (running) p += static_cast<double>(media.clock_.now() - since) / 1000.0;
      return std::min(p, std::max(length, 0.0));
    }
    void setPosition(double s) override {
      note("position " + std::to_string(static_cast<int>(s)));
      base = std::clamp(s, 0.0, std::max(length, 0.0));
      since = media.clock_.now();
    }

    FakeMedia& media;
    int channel;
    double length = 0;
    bool running = false;
    double base = 0;
    std::uint64_t since = 0;
  };

  const Clock& clock_;
  std::map<std::string, double> files_;
  Engine* live_[2] = {nullptr, nullptr};
};

}  // namespace dv::test
