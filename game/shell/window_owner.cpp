#include "shell/window_owner.hpp"

#include <algorithm>
#include <optional>

#include "play/game.hpp"
#include "play/music_files.hpp"
#include "play/null_game_host.hpp"
#include "shell/start.hpp"

namespace dv {

WindowOwner::WindowOwner(Wiring wiring)
    : wiring_(std::move(wiring)),
      levels_(wiring_.folder, wiring_.own_levels ? *wiring_.own_levels : no_own_levels_) {}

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
        Menu::Wiring{.screen = wiring_.screen,
                     .folder = wiring_.folder,
                     .music = wiring_.music,
                     .hand_over = *this,
                     .pictures = wiring_.pictures,
                     .own_levels_path = wiring_.own_levels_path,
                     .own_levels = wiring_.own_levels,
                     .play_own = [this](const std::string& name) { playOwnLevel(name); }});
  return *menu_;
}

GameWindow& WindowOwner::game() {
  if (!game_) {
    GameWindow::PictureSource pictures = nullptr;
    if (wiring_.pictures) pictures = wiring_.pictures;
    game_ = std::make_unique<GameWindow>(wiring_.loop,
                                         GameWindow::Wiring{.screen = wiring_.screen,
                                                            .folder = levels_,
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
  return !wiring_.loop.quitting();
}

void WindowOwner::showMenu(bool victory) {
  if (wiring_.single_level) {
    if (wiring_.play_ended) wiring_.play_ended(victory);
    ProgramExit();
    return;
  }
  Menu& m = menu();
  // The end of an own level, or Esc there: back to the page it was started from.
  if (levels_.ownChosen()) {
    levels_.chooseProgram();
    victory = false;
  }
  if (victory) m.MenuStep = Menu::kVictoryPage;
  m.open();
}

void WindowOwner::setGameLvl(const std::string& lvl) {
  game().game().lvl = lvl;
}

void WindowOwner::openGame() {
  game().open();
}

namespace {

// Loads a track as the game window's start-up would, with no window: the first failure.
class TrackProbe : public NullGameHost {
 public:
  std::optional<GameError> first_error;
  void errorPath(const GameError& e) override {
    if (!first_error) first_error = e;
  }
};

}  // namespace

void WindowOwner::playOwnLevel(const std::string& name) {
  levels_.chooseOwn(name);
  // A track that does not load gets one dialog over the menu, as the game reports it (the game
  // window's start-up would meet the failure twice, loading and restarting).
  TrackProbe probe;
  Game trial(levels_, probe);
  trial.lvl.assign(1, '1');
  trial.Form_Load();
  if (probe.first_error) {
    levels_.chooseProgram();
    mistake().MakeReport(game().name(), probe.first_error->number(),
                         probe.first_error->description());
    wiring_.loop.showModal(mistake());
    return;
  }
  menu().close();  // its MenuStep stays kLevelScreen, its page the own levels
  wiring_.music.StopSnd1();
  setGameLvl("1");
  const std::uint32_t reports = mistake().reports();
  openGame();
  // It changed in between: whatever the game window said, back to the list after it.
  if (wiring_.loop.quitting() || mistake().reports() == reports || !levels_.ownChosen()) return;
  game().StopSnd1();
  game().close();
  showMenu(false);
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
  } else if (menu_ && target == menu_.get() && menu_->MenuStep == Menu::kLevelScreen &&
             menu_->levelPage() != Menu::kOwnLevels) {
    // (On the own levels page they stay Enter, which starts the highlighted track.)
    // The furthest level reached on the page shown, as its digit.
    const int on_page = menu_->LevelStatus - menu_->levelPage() * Menu::kLevelsPerPage;
    if (on_page >= 1) context.confirm = static_cast<std::int16_t>('0' + std::min<int>(on_page, 9));
  }
  return context;
}

}  // namespace dv
