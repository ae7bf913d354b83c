#pragma once
// Channel 1 of the `music` window for a player that loops by itself (the browser's Web Audio,
// which plays the pieces pre-rendered at build time). Same contract as the desktop's `Music`:
// the previous piece stops at any load; a load of a piece the site does not have fails as a
// missing file and leaves a channel whose play and stop do nothing; play and stop before any
// load fail with 91; play starts from the beginning and loops (at the period the desktop loop
// keeps, which the player has from the site's music list).

#include <string>

#include "platform/game_sound.hpp"

namespace dv {

// What plays the pieces. `name` is the piece's file name (kMenuMusicFile, kPlayMusicFile).
class PiecePlayer {
 public:
  virtual ~PiecePlayer() = default;
  virtual void load(const std::string& name) = 0;  // stops what plays
  virtual void play() = 0;                         // from the start, looping
  virtual void stop() = 0;
  virtual void prefetch(const std::string& name) = 0;  // fetch and decode ahead; never fails
};

class WebMusic : public MusicChannel {
 public:
  explicit WebMusic(PiecePlayer& player) : player_(player) {}

  void LoadSnd1(const std::string& file) override;
  void PlaySnd1() override;
  void StopSnd1() override;
  void renderAhead(const std::string& file) override;

 private:
  enum class Held { kNothing, kFailedLoad, kPiece };
  PiecePlayer& player_;
  Held held_ = Held::kNothing;
};

// The piece `path` names (its file name) when the site has it; empty otherwise.
std::string sitePiece(const std::string& path);

}  // namespace dv
