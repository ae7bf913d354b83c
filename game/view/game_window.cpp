/*
 * Binds the rules in Game to the screen, the timers, the sound and the error dialog. createPart
 * loads the sheets and starts both timers. The drawing callbacks record changed blocks in
 * on_layer_ and since_present_, and MePaint uses them up unless the pause card or a loss mark is
 * shown instead. PlayEffect ties a catch or a bomb to the cell that onRestart saved.
 */
#include "view/game_window.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "format/picture_size.hpp"
#include "platform/resources.hpp"
#include "play/key_codes.hpp"
#include "play/play_step.hpp"
#include "report/error_path.hpp"
#include "report/mistake.hpp"
#include "view/pause_card.hpp"
#include "view/sheet_loader.hpp"

namespace dv {
namespace {

std::span<const std::uint8_t> embeddedPicture(std::string_view name) {
  return findResource("PICTURE", name);
}

// A sheet that fails to load becomes null instead of aborting createPart, and the other sheets
// still load.
template <class Load>
std::unique_ptr<Surface> tryLoad(Load load, std::span<const std::uint8_t> bytes, const char* name) {
  try {
    return load(bytes);
  } catch (const std::exception& e) {
    // Drawing reports the missing sheet through the error path.
    std::fprintf(stderr, "game: picture %s: %s\n", name, e.what());
    return nullptr;
  }
}

}  // namespace

// game_ is declared after wiring_, so wiring_.folder is already moved in when the rules are built
// from it.
GameWindow::GameWindow(EventLoop& loop, Wiring wiring)
    : Window(loop, "game"), wiring_(std::move(wiring)), game_(wiring_.folder, *this) {
  if (!wiring_.pictures) wiring_.pictures = embeddedPicture;
}

GameWindow::~GameWindow() {
  close();
}

void GameWindow::createPart() {
  wiring_.screen.show();
  pict_ = std::make_unique<Surface>(kPictureWidth, kPictureHeight);
  textures_ = tryLoad(loadOpaqueSheet, wiring_.pictures("textures"), "textures");
  obj_ = tryLoad(loadKeyedSheet, wiring_.pictures("obj"), "obj");
  static constexpr const char* kHero[3] = {"hero0", "hero1", "hero2"};
  for (int i = 0; i < 3; ++i)
    hero_[i] = tryLoad(loadKeyedSheet, wiring_.pictures(kHero[i]), kHero[i]);
  // A new back buffer has no painted layer yet, so the layer forgets its cells and the whole
  // picture is marked for the first present.
  layer_.forget();
  on_layer_.clear();
  since_present_.addAll();
  // Both timers run from the window's creation.
  step_ = std::make_unique<Timer>(loop(), kStepIntervalMs, true, [this] {
    if (wiring_.before_step) wiring_.before_step();
    game_.step_Timer();
  });
  moving_ = std::make_unique<Timer>(loop(), kMovingIntervalMs, true, [this] { movingTick(); });
  if (const std::uint32_t id = wiring_.screen.nativeId()) bindNative(id);
}

void GameWindow::destroyPart() {
  // Reset so that a reopened window starts without the card; the fonts and their tried flags are
  // kept.
  pause_shown_ = false;
  pause_card_.reset();
  loss_timer_.reset();
  loss_.reset();
  loss_frame_.reset();
  restart_cell_.reset();
  step_.reset();
  moving_.reset();
  pict_.reset();
  textures_.reset();
  obj_.reset();
  for (auto& h : hero_) h.reset();
}

void GameWindow::load() {
  game_.Form_Load();
}

// A GameError reaches errorPath as thrown, any other std::exception is wrapped as kErrInvalidCall
// with its message, and anything else propagates.
template <class F>
void GameWindow::guarded(F&& body) {
  try {
    body();
  } catch (const GameError& e) {
    errorPath(e);
  } catch (const std::exception& e) {
    errorPath(GameError(kErrInvalidCall, e.what()));
  }
}

namespace {

// What a motion tick reads and changes besides the terrain, which only a step or a key changes.
struct Motion {
  ChrInfo player;
  std::array<ChrInfo, kMaxEnemiesPerKind> guards, hunters;
  std::int16_t guard_count, hunter_count;
  friend bool operator==(const Motion&, const Motion&) = default;
};

Motion motionOf(const Game& g) {
  return {g.player, g.guards, g.hunters, g.guard_count, g.hunter_count};
}

}  // namespace

void GameWindow::movingTick() {
  const Motion before = motionOf(game_);
  game_.moving_Timer();
  // The tick may have ended the window, and with it both timers.
  if (moving_ && step_ && step_->armed() && motionOf(game_) == before) {
    // Nothing moved, so the ticks up to the step's due time would change nothing either; a key
    // ends the skip through unskip.
    moving_->skipUntil(step_->due());
  }
}

void GameWindow::LevelDraw() {
  guarded([this] {
    if (!pict_) return;
    // The layer goes back where characters were drawn, and wherever a cell changed.
    layer_.paint(*pict_, game_, {textures_.get(), obj_.get(), {}}, on_layer_);
    // on_layer_ goes into since_present_ before it is cleared, so the blocks where characters were
    // wiped are presented too.
    since_present_.add(on_layer_);
    on_layer_.clear();
  });
}

void GameWindow::LevelChrDraw() {
  guarded([this] {
    if (!pict_) return;
    paintCharacters(*pict_, game_,
                    {nullptr, nullptr, {hero_[0].get(), hero_[1].get(), hero_[2].get()}},
                    &on_layer_);
    // on_layer_ now holds where the characters were just drawn, so the next LevelDraw restores
    // exactly those blocks.
    since_present_.add(on_layer_);
  });
}

void GameWindow::MePaint() {
  if (!pict_) return;
  if (pause_shown_) {
    // Whatever changed stays marked for the first present after resuming.
    presentPauseCard();
    return;
  }
  if (loss_) {
    // The font is tried once per window object; if it fails, loss_word_ stays null and null is
    // passed on to paintLossMark.
    if (!loss_font_tried_) {
      loss_font_tried_ = true;
      try {
        loss_word_ = std::make_unique<Font>(findResource("FONT", "bold"), 14);
      } catch (const std::exception& e) {
        std::fprintf(stderr, "game: loss mark: %s\n", e.what());
      }
    }
    if (!loss_frame_) loss_frame_ = std::make_unique<Surface>(kPictureWidth, kPictureHeight);
    // The mark goes on a copy, so pict_ stays exactly the level and needs no repair when the mark
    // ends.
    for (int y = 0; y < kPictureHeight; ++y)
      std::copy_n(pict_->row(y), kPictureWidth, loss_frame_->row(y));
    paintLossMark(*loss_frame_, *loss_, loss_word_.get());
    since_present_.add(lossMarkArea(*loss_));
    const std::vector<Rect> changed = since_present_.rects();
    since_present_.clear();
    wiring_.screen.presentChanged(*loss_frame_, changed);
    return;
  }
  const std::vector<Rect> changed = since_present_.rects();
  since_present_.clear();
  wiring_.screen.presentChanged(*pict_, changed);
}

void GameWindow::onRestart() {
  const ChrInfo& p = game_.player;
  // Example: a player at tx -1 or at tx kGridSide leaves no restart cell, so a catch or bomb that
  // follows shows no mark.
  if (p.tx >= 0 && p.tx < kGridSide && p.ty >= 0 && p.ty < kGridSide) {
    restart_cell_ = std::pair<int, int>{p.tx, p.ty};
  } else {
    restart_cell_.reset();
  }
}

void GameWindow::lossTick() {
  if (!loss_) return;
  // lossTick presents the mark again while tick runs from 1 to kLossMarkTicks−1; the tick that
  // reaches kLossMarkTicks ends it.
  if (++loss_->tick < kLossMarkTicks) {
    MePaint();
    return;
  }
  // The mark's area shows the level again.
  since_present_.add(lossMarkArea(*loss_));
  loss_.reset();
  // The timer is disabled, not destroyed, and PlayEffect enables it again for the next loss.
  loss_timer_->setEnabled(false);
  MePaint();
}

void GameWindow::exposed() {
  wiring_.screen.repaint();
}

void GameWindow::PlayEffect(std::int16_t id) {
  wiring_.effects.PlayEffect(id);
  // A catch or a bomb comes just after the restart it caused: mark where the player was.
  if ((id != kEffectCaught && id != kEffectBomb) || !restart_cell_ || !isOpen()) return;
  // A mark still showing is replaced, and its area is marked so that no part of it stays on
  // screen.
  if (loss_) since_present_.add(lossMarkArea(*loss_));
  loss_ = LossMark{id == kEffectCaught ? Loss::kCaught : Loss::kBomb, restart_cell_->first,
                   restart_cell_->second, 0};
  // Cleared so that a second catch or bomb without a new restart adds no mark.
  restart_cell_.reset();
  if (!loss_timer_) {
    loss_timer_ = std::make_unique<Timer>(loop(), kMovingIntervalMs, true, [this] { lossTick(); });
  } else {
    loss_timer_->setEnabled(true);
  }
  // The rules draw the reloaded level after this call: the mark shows with their next
  // present, over the level they have drawn.
}
void GameWindow::LoadSnd1(const std::string& path) {
  wiring_.music.LoadSnd1(path);
}
void GameWindow::PlaySnd1() {
  wiring_.music.PlaySnd1();
}
void GameWindow::StopSnd1() {
  wiring_.music.StopSnd1();
}

void GameWindow::PrePause(bool ShowMenu) {
  (void)ShowMenu;  // every caller passes false; it has no effect
  if (step_) step_->setEnabled(!step_->enabled());
  if (moving_) moving_->setEnabled(!moving_->enabled());
}

void GameWindow::maximize() {
  wiring_.screen.show();
}

void GameWindow::closeWindow() {
  close();
}

void GameWindow::showMenu(bool victory) {
  if (wiring_.hand_over) wiring_.hand_over->showMenu(victory);
}

void GameWindow::errorPath(const GameError& e) {
  takeErrorPath(*this, name(), wiring_.mistake, loop(), e);
}

void GameWindow::Form_KeyDown(std::int16_t keyCode, std::int16_t shift) {
  const bool arrow =
      keyCode == kKeyUp || keyCode == kKeyDown || keyCode == kKeyLeft || keyCode == kKeyRight;
  // Arrows are dropped here, so the rules never see them while paused.
  if (pause_shown_ && arrow) return;
  game_.Form_KeyDown(keyCode, shift);
  // Any key ends a skip of motion ticks, because the key may set a character moving.
  if (moving_) moving_->unskip();
  // Once the rules have handled P, a disabled step timer means the game now stands paused; isOpen
  // covers a key that closed the window.
  if (keyCode == kKeyP && step_ && isOpen()) showPause(!step_->enabled());
}

void GameWindow::showPause(bool paused) {
  if (paused == pause_shown_ || !pict_) return;
  pause_shown_ = paused;
  if (paused) {
    presentPauseCard();
    return;
  }
  // The level comes back whole, with whatever changed under the card.
  since_present_.addAll();
  MePaint();
}

void GameWindow::presentPauseCard() {
  if (!pause_fonts_tried_) {
    pause_fonts_tried_ = true;
    try {
      pause_word_ = std::make_unique<Font>(findResource("FONT", "bold"), 44);
      pause_hint_ = std::make_unique<Font>(findResource("FONT", "regular"), 15);
    } catch (const std::exception& e) {
      // The card still dims the level and shows its plank.
      std::fprintf(stderr, "game: pause card: %s\n", e.what());
    }
  }
  if (!pause_card_) pause_card_ = std::make_unique<Surface>(kPictureWidth, kPictureHeight);
  // The card is painted from pict_ into its own surface, leaving the back buffer untouched, and is
  // presented whole rather than by changed blocks.
  paintPauseCard(*pict_, *pause_card_, pause_word_.get(), pause_hint_.get());
  wiring_.screen.present(*pause_card_);
}

}  // namespace dv
