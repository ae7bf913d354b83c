#pragma once
// The `game` window: owns the rules (Game) for the whole run and stands for them on screen —
// the back buffer `pict`, the sheets, the timers `step` (400 ms) and `moving` (100 ms), the
// keys, pause, and the error path of its guarded procedures.
//
// The back buffer is kept, not drawn anew: LevelDraw takes the characters off again and
// paints only the cells whose terrain or object changed, LevelChrDraw draws the characters,
// and MePaint presents only the blocks that either touched since the last MePaint. Each leaves
// exactly the picture a full redraw gives.
//
// While the player has paused (P), the window shows a card of its own (pause_card.hpp) over
// the level instead of the back buffer, and drops the arrows: a move pressed while paused
// never walks the miner after resuming. The rules, their timers and the back buffer are as
// they would be without the card.
//
// When the player is caught or steps on a bomb, the level reloads at once, as the rules say;
// for the next few motion ticks the window presents a copy of the picture with a mark where
// the loss happened (loss_mark.hpp), on a timer of its own beside the rules' two.
//
// A motion tick that moved and animated no character leaves them as the next tick would find
// them, so the ticks after it would change and draw nothing either: they are skipped up to the
// next step, or until a key, keeping their rhythm (the program sleeps instead of waking ten
// times a second on a still level).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "format/picture_size.hpp"
#include "platform/font.hpp"
#include "platform/game_sound.hpp"
#include "platform/presenter.hpp"
#include "platform/surface.hpp"
#include "platform/timer.hpp"
#include "platform/window.hpp"
#include "play/folder.hpp"
#include "play/game.hpp"
#include "play/game_host.hpp"
#include "view/hand_over.hpp"
#include "view/level_painter.hpp"
#include "view/loss_mark.hpp"

namespace dv {

class Mistake;

class GameWindow : public Window, public GameHost {
 public:
  // The bytes of the picture `name` ("textures", "obj", "hero0".."hero2").
  using PictureSource = std::function<std::span<const std::uint8_t>(std::string_view name)>;

  // What the window object works with, given once at its creation.
  struct Wiring {
    Presenter& screen;  // where MePaint shows the picture
    const Folder& folder;
    Mistake& mistake;     // the error dialog
    MusicChannel& music;  // channel 1: music.mid while the game window is open
    EffectSound& effects;
    HandOver* hand_over;               // back to the menu (Esc, the last track); null: none
    PictureSource pictures = nullptr;  // default: the embedded pictures
    // Runs on every tick of `step`, just before the step (a recording hands over its keys).
    std::function<void()> before_step = nullptr;
  };

  GameWindow(EventLoop& loop, Wiring wiring);
  ~GameWindow() override;

  // The rules and the model; `game().lvl` is the level the menu asks for.
  Game& game() { return game_; }
  const Game& game() const { return game_; }

  // GameHost: what the rules ask of the window.
  void LevelDraw() override;     // guarded
  void LevelChrDraw() override;  // guarded
  void MePaint() override;
  void PlayEffect(std::int16_t id) override;
  void LoadSnd1(const std::string& path) override;
  void PlaySnd1() override;
  void StopSnd1() override;
  void PrePause(bool ShowMenu) override;
  void maximize() override;
  void closeWindow() override;
  void showMenu(bool victory) override;
  void errorPath(const GameError& e) override;
  void onRestart() override;

  // The key-down handler: every key goes to the rules' key table, but for the arrows while
  // the player has paused.
  void Form_KeyDown(std::int16_t keyCode, std::int16_t shift);
  void keyDown(std::int16_t keyCode, std::int16_t shift) override { Form_KeyDown(keyCode, shift); }
  void exposed() override;

  // The on-screen part, for tests; null while closed.
  const Timer* step() const { return step_.get(); }
  const Timer* moving() const { return moving_.get(); }
  const Surface* pict() const { return pict_.get(); }
  // Whether the pause card is up (the player paused with P and has not resumed).
  bool pauseShown() const { return pause_shown_; }
  // The loss mark being shown, if any.
  const std::optional<LossMark>& lossMark() const { return loss_; }

 protected:
  void createPart() override;
  void destroyPart() override;
  void load() override;

 private:
  template <class F>
  void guarded(F&& body);
  void movingTick();
  // Puts the pause card up (the timers just stopped) or takes it down (they run again).
  void showPause(bool paused);
  void presentPauseCard();
  // The mark's next tick, or its end (the picture shown plain again).
  void lossTick();

  Wiring wiring_;
  Game game_;
  std::unique_ptr<Surface> pict_;
  LevelLayer layer_;  // terrain and objects, painted again only where a cell changed
  // Where pict_ differs from the layer (the characters drawn since the last LevelDraw), and
  // where it changed since the last MePaint.
  ChangedArea on_layer_{kPictureWidth, kPictureHeight},
      since_present_{kPictureWidth, kPictureHeight};
  std::unique_ptr<Surface> textures_, obj_, hero_[3];
  std::unique_ptr<Timer> step_, moving_;
  bool pause_shown_ = false;
  std::unique_ptr<Surface> pause_card_;
  std::unique_ptr<Font> pause_word_, pause_hint_;
  bool pause_fonts_tried_ = false;
  // The player's cell at the last restart, for a loss that follows it.
  std::optional<std::pair<int, int>> restart_cell_;
  std::optional<LossMark> loss_;
  std::unique_ptr<Timer> loss_timer_;
  std::unique_ptr<Surface> loss_frame_;
  std::unique_ptr<Font> loss_word_;
  bool loss_font_tried_ = false;
};

}  // namespace dv
