#include "audio/sound.hpp"

#include <cmath>

#include "audio/media_errors.hpp"

namespace dv {

sound::sound(MediaEngineFactory& engines) : engines_(engines) {}

void sound::load(int index, const std::string& path) {
  channel_[index].reset();  // the old playback ends here, whatever happens next
  channel_[index] = engines_.newMediaEngine(index + 1);
  channel_[index]->open(path);
}

void sound::play(int index) {
  MediaEngine& e = held(index);
  e.run();
  e.setPosition(0.0);
}

std::int16_t sound::position(int index) const {
  const double seconds = held(index).position();
  // Halves go to the even neighbour (the default rounding mode).
  const double whole = std::nearbyint(seconds);
  if (!(whole >= -32768.0 && whole <= 32767.0)) throw positionOverflow();
  return static_cast<std::int16_t>(whole);
}

MediaEngine& sound::held(int index) const {
  if (!channel_[index]) throw channelEmpty();
  return *channel_[index];
}

}  // namespace dv
