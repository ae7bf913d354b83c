#include "shell/window_owner.hpp"

#include "shell/start.hpp"

namespace dv {

WindowOwner::WindowOwner(Parts parts) : parts_(std::move(parts)) {}

WindowOwner::~WindowOwner() {
  // The error dialog and the game window refer to each other; close both before either goes.
  if (game_) game_->close();
  if (mistake_) mistake_->close();
}

Splash& WindowOwner::splash() {
  if (!splash_)
    splash_ =
        std::make_unique<Splash>(parts_.loop, Splash::Parts{parts_.screen, *this, parts_.pictures});
  return *splash_;
}

Menu& WindowOwner::menu() {
  if (!menu_)
    menu_ = std::make_unique<Menu>(parts_.loop, Menu::Parts{parts_.screen, parts_.folder,
                                                            parts_.music, *this, parts_.pictures});
  return *menu_;
}

GameWindow& WindowOwner::game() {
  if (!game_) {
    GameWindow::PictureSource pictures = nullptr;
    if (parts_.pictures) pictures = parts_.pictures;
    game_ = std::make_unique<GameWindow>(
        parts_.loop, GameWindow::Parts{parts_.screen, parts_.folder, mistake(), parts_.music,
                                       parts_.effects, this, pictures, parts_.before_step});
  }
  return *game_;
}

Mistake& WindowOwner::mistake() {
  if (!mistake_) {
    mistake_ = std::make_unique<Mistake>(
        parts_.loop, parts_.folder_path,
        Mistake::Hooks{[this] { game().PrePause(false); }, [this] { ProgramExit(); }}, parts_.now);
  }
  return *mistake_;
}

void WindowOwner::showMenu(bool victory) {
  if (parts_.single_level) {
    ProgramExit();
    return;
  }
  Menu& m = menu();
  if (victory) m.MenuStep = 6;
  m.open();
}

void WindowOwner::setGameLvl(const std::string& lvl) {
  game().game().lvl = lvl;
}

void WindowOwner::openGame() {
  game().open();
}

void WindowOwner::ProgramExit() {
  parts_.start.ProgramExit();
}

}  // namespace dv
