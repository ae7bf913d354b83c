/*
 * Builds each window on first request from the shared wiring and carries hand-overs between them.
 * The game window gets the error dialog by reference, and the dialog's hooks reach back into the
 * game and into Start's ProgramExit. showMenu ends a test-play instead of opening the menu.
 * padContext turns the window that holds the keys into what the pad's buttons mean.
 */
#include "shell/window_owner.hpp"

#include <algorithm>

#include "play/music_files.hpp"
#include "shell/start.hpp"

namespace dv {

WindowOwner::WindowOwner(Wiring wiring) : wiring_(std::move(wiring)) {}

WindowOwner::~WindowOwner() {
  // The error dialog and the game window refer to each other; close both before either goes.
  if (game_) game_->close();
  if (mistake_) mistake_->close();
}

Splash& WindowOwner::splash() {
  if (!splash_)
    splash_ = std::make_unique<Splash>(wiring_.loop,
                                       Splash::Wiring{wiring_.screen, *this, wiring_.pictures});
  return *splash_;
}

void WindowOwner::renderMusicAhead() {
  for (const char* piece : {kMenuMusicFile, kPlayMusicFile}) {
    wiring_.music.renderAhead(wiring_.folder.join(piece));
  }
}

Menu& WindowOwner::menu() {
  if (!menu_)
    menu_ = std::make_unique<Menu>(
        wiring_.loop,
        Menu::Wiring{wiring_.screen, wiring_.folder, wiring_.music, *this, wiring_.pictures});
  return *menu_;
}

GameWindow& WindowOwner::game() {
  if (!game_) {
    // Only a set source is passed on; left null, the game window falls back to its embedded
    // pictures.
    GameWindow::PictureSource pictures = nullptr;
    if (wiring_.pictures) pictures = wiring_.pictures;
    // mistake() runs while this wiring is built, so the error dialog exists before the game window
    // that keeps a reference to it.
    game_ = std::make_unique<GameWindow>(wiring_.loop,
                                         GameWindow::Wiring{.screen = wiring_.screen,
                                                            .folder = wiring_.folder,
                                                            .mistake = mistake(),
                                                            .music = wiring_.music,
                                                            .effects = wiring_.effects,
                                                            .hand_over = this,
                                                            .pictures = pictures,
                                                            .before_step = wiring_.before_step});
  }
  return *game_;
}

Mistake& WindowOwner::mistake() {
  if (!mistake_) {
    // The first hook toggles the game's timers through PrePause, and it creates the game window if
    // there is none yet.
    mistake_ =
        std::make_unique<Mistake>(wiring_.loop, wiring_.folder_path,
                                  Mistake::Hooks{[this] { game().PrePause(false); },
                                                 [this] { ProgramExit(); }, wiring_.write_log},
                                  wiring_.now);
  }
  return *mistake_;
}

Notice& WindowOwner::notice() {
  if (!notice_) notice_ = std::make_unique<Notice>(wiring_.loop);
  return *notice_;
}

bool WindowOwner::showNotice(const std::string& text) {
  notice().setText(text);
  wiring_.loop.showModal(notice());
  // A quit requested while the dialog was up makes this false, and Start::main then opens no
  // intro.
  return !wiring_.loop.quitting();
}

void WindowOwner::showMenu(bool victory) {
  if (wiring_.single_level) {
    if (wiring_.play_ended) wiring_.play_ended(victory);
    ProgramExit();
    // Returning here keeps the menu closed even when ProgramExit comes back, as it does with an
    // end_process that does not end the process.
    return;
  }
  Menu& m = menu();
  // The page is set before open() so that the menu opens on it; a false victory leaves MenuStep as
  // it was.
  if (victory) m.MenuStep = Menu::kVictoryPage;
  m.open();
}

void WindowOwner::setGameLvl(const std::string& lvl) {
  game().game().lvl = lvl;
}

void WindowOwner::openGame() {
  game().open();
}

void WindowOwner::ProgramExit() {
  wiring_.start.ProgramExit();
}

PadContext WindowOwner::padContext() const {
  PadContext context;
  const Window* target = wiring_.loop.keyTarget();
  if (!target) return context;
  if (game_ && target == game_.get()) {
    context.in_play = true;
  } else if (menu_ && target == menu_.get() && menu_->MenuStep == Menu::kLevelScreen) {
    // The furthest level reached on the page shown, as its digit.
    const int on_page = menu_->LevelStatus - menu_->levelPage() * Menu::kLevelsPerPage;
    // Example: on_page 12 is capped to '9', on_page 3 gives '3', and 0 or below leaves confirm at
    // its default.
    if (on_page >= 1) context.confirm = static_cast<std::int16_t>('0' + std::min<int>(on_page, 9));
  }
  return context;
}

}  // namespace dv
