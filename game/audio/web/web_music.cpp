/*
 * Forwards channel 1's load, play, stop and prefetch to a PiecePlayer, only for the two piece
 * names sitePiece accepts. held_ tells an empty channel, which fails, from a failed load, which
 * makes play and stop do nothing.
 */
#include "audio/web/web_music.hpp"

#include "audio/media_errors.hpp"
#include "play/music_files.hpp"

namespace dv {

// With no slash, npos + 1 wraps to 0 and the whole path is the name.
std::string sitePiece(const std::string& path) {
  const std::string name = path.substr(path.find_last_of('/') + 1);
  return name == kMenuMusicFile || name == kPlayMusicFile ? name : std::string();
}

void WebMusic::LoadSnd1(const std::string& file) {
  const std::string name = sitePiece(file);
  if (name.empty()) {
    // The previous piece stops even though the load fails.
    if (held_ == Held::kPiece) player_.stop();
    held_ = Held::kFailedLoad;
    throw mediaFileMissing(file);
  }
  player_.load(name);
  held_ = Held::kPiece;
}

void WebMusic::PlaySnd1() {
  if (held_ == Held::kNothing) throw channelEmpty();
  if (held_ == Held::kPiece) player_.play();
}

void WebMusic::StopSnd1() {
  if (held_ == Held::kNothing) throw channelEmpty();
  if (held_ == Held::kPiece) player_.stop();
}

void WebMusic::renderAhead(const std::string& file) {
  const std::string name = sitePiece(file);
  if (!name.empty()) player_.prefetch(name);
}

}  // namespace dv
