#include "shell/menu.hpp"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "format/picture_size.hpp"
#include "platform/event_loop.hpp"
#include "platform/pixel_ops.hpp"
#include "play/game_error.hpp"
#include "play/key_codes.hpp"
#include "play/music_files.hpp"
#include "play/progress_file.hpp"
#include "play/sdfunctions.hpp"
#include "shell/resume_next.hpp"
#include "view/api_blit.hpp"

namespace dv {
namespace {

constexpr std::uint32_t kTickMs = 10;
// How far ahead a still screen sleeps at a time (a key wakes it at once).
constexpr std::uint64_t kStillSkipMs = 24ull * 60 * 60 * 1000;
constexpr std::int32_t kPureRed = 255;  // the transparent colour of every overlay
constexpr const char* kFirstProgress = "1\r\n";

constexpr std::int16_t kDigit1 = 49, kDigit9 = 57;  // the main row; the keypad is 96..105
constexpr std::int16_t kPageUp = 33, kPageDown = 34;

// The pictures pct_txt0..pct_txt7: the item strip, the level list, the level screen's page,
// the about and help pages (their MenuStep's numbers), the victory page, and the second
// page's list (levels 10..18) and frame.
constexpr int kItemsPicture = 0, kLevelListPicture = 1, kLevelScreenPicture = 2;
constexpr int kVictoryPicture = 5, kSecondListPicture = 6, kSecondScreenPicture = 7;
static_assert(Menu::kAboutPage == 3 && Menu::kHelpPage == 4);

// A value computed in floating point and converted to an integer as the window's arithmetic
// converts: to the nearest integer, halves to even.
constexpr int toInt(double v) {
  const double floor = static_cast<double>(static_cast<long>(v < 0 ? v - 1 : v));
  const double frac = v - floor;
  long n = static_cast<long>(floor);
  if (frac > 0.5 || (frac == 0.5 && n % 2 != 0)) ++n;
  return static_cast<int>(n);
}

// The layout follows from the picture sizes: the 640×480 screen, the 340×116 item strip
// (two columns of four rows) and the 752-pixel-wide level list.
constexpr int kItemX = toInt(kPictureWidth / 2.0 - 340.0 / 4);   // the column centred on x = 320
constexpr int kItemW = toInt(340.0 / 2);                         // one column
constexpr int kItemRow = toInt(116.0 / 4);                       // one item
constexpr int kItemH = 116;                                      // all four items
constexpr int kItemTop = toInt(kPictureHeight / 2.0);            // where the block comes to rest
constexpr int kLevelX = toInt(kPictureWidth / 2.0 - 752.0 / 4);  // the list's left edge
constexpr int kLevelW = toInt(752.0 / 2);                        // drawn width
constexpr int kLevelSrcW = toInt(752.0 / 2 - 6);  // source width, yellow column offset
constexpr int kLevelRow = toInt(259.0 / 9);       // one level row
constexpr int kLevelTop = 80;
static_assert(kItemX == 235 && kItemW == 170 && kItemRow == 29 && kItemTop == 240);
static_assert(kLevelX == 132 && kLevelW == 376 && kLevelSrcW == 370 && kLevelRow == 29);

// The source column of a row: ChooseStr picks it as decimal text, read back as a number.
int column(bool highlighted, int offset) {
  return std::stoi(ChooseStr(highlighted, std::to_string(offset), "0"));
}

}  // namespace

Menu::Menu(EventLoop& loop, Wiring wiring)
    : Window(loop, "menu"),
      wiring_(std::move(wiring)),
      own_levels_(wiring_.own_levels_path, wiring_.own_levels) {}

Menu::~Menu() {
  close();
}

void Menu::createPart() {
  wiring_.screen.show();
  surface_ = std::make_unique<Surface>(kPictureWidth, kPictureHeight);
  shown_ = {};
  changed_.addAll();
  pct_pal_ = loadOpaquePicture(wiring_.pictures, "pct_pal");
  for (int i = 0; i < kMenuPictures; ++i)
    pct_txt_[i] = loadKeyedPicture(wiring_.pictures, "pct_txt" + std::to_string(i));
  tmr_ = std::make_unique<Timer>(loop(), kTickMs, true, [this] { tmr_Timer(); });
  if (const std::uint32_t id = wiring_.screen.nativeId()) bindNative(id);
}

void Menu::destroyPart() {
  tmr_.reset();
  surface_.reset();
  pct_pal_.reset();
  for (auto& p : pct_txt_) p.reset();
}

void Menu::Form_Load() {
  const std::string path = wiring_.folder.join(kProgressFileName);
  resumeNext([&] {
    // Existence is tested by opening, which reads nothing; only a missing file is created.
    bool missing = false;
    try {
      wiring_.folder.openFile(path);
    } catch (const GameError& e) {
      missing = e.number() == kErrFileNotFound;
    }
    if (missing) wiring_.folder.writeFileAtomic(path, kFirstProgress);
  });
  resumeNext([&] {
    const auto value = readProgress(*wiring_.folder.openFile(path));  // its first line only
    // Not a number, or beyond the 16-bit range: the value stays as it was.
    if (value && *value >= std::numeric_limits<std::int16_t>::min() &&
        *value <= std::numeric_limits<std::int16_t>::max()) {
      LevelStatus = static_cast<std::int16_t>(*value);
    }
  });
  if (level_page_ == kOwnLevels) resumeNext([&] { own_levels_.refresh(); });
  resumeNext([&] { wiring_.music.LoadSnd1(wiring_.folder.join(kMenuMusicFile)); });
  resumeNext([&] { wiring_.music.PlaySnd1(); });
}

void Menu::copyBackground(Rect region) {
  if (pct_pal_) copyPixels(*surface_, region, *pct_pal_, region);
}

Rect Menu::toRedraw() const {
  constexpr Rect kAll{0, 0, kPictureWidth, kPictureHeight};
  const Shown now{true,      MenuStep,    MenuSelected,           LevelStatus,
                  MenuSlide, level_page_, own_levels_.selected(), own_levels_.listing()};
  if (!shown_.valid || shown_.step != now.step) return kAll;
  if (shown_ == now) return {};
  // The item block as it lay then and as it lies now (for the rise, its slide went on).
  auto items = [](std::int16_t slide) {
    return Rect{kItemX, kPictureHeight - slide, kItemW, kItemH};
  };
  if ((now.step == kSlideUp || now.step == kItems) && shown_.levels == now.levels) {
    // Both, within the screen (a copy from outside the background would draw nothing).
    const Rect a = items(shown_.slide), b = items(now.slide);
    const int x0 = std::max(std::min(a.x, b.x), 0), y0 = std::max(std::min(a.y, b.y), 0);
    const int x1 = std::min(std::max(a.x + a.w, b.x + b.w), kPictureWidth);
    const int y1 = std::min(std::max(a.y + a.h, b.y + b.h), kPictureHeight);
    if (x0 >= x1 || y0 >= y1) return {};
    return {x0, y0, x1 - x0, y1 - y0};
  }
  return kAll;
}

void Menu::draw() {
  const std::int32_t dc = surface_->dc();
  if (MenuStep == kFadeIn) {
    MenuFade = static_cast<std::int16_t>(MenuFade + 2);
    // Not cleared: each tick blends the background once more over the ticks before.
    resumeNext([&] {
      AlphaBlit(dc, 0, 0, kPictureWidth, kPictureHeight, dcOf(pct_pal_), 0, 0, kPictureWidth,
                kPictureHeight, MenuFade);
    });
    changed_.addAll();
    shown_.valid = false;
    if (MenuFade == 250) MenuStep = kSlideUp;
    return;
  }
  if (MenuStep == kSlideUp) MenuSlide = static_cast<std::int16_t>(MenuSlide + 4);
  // Every overlay drawn below lies inside the region (the item block moves and changes only
  // within its own rectangles), so the rest of the surface already shows this screen.
  const Rect region = toRedraw();
  if (region.w < 1) return;
  const std::int16_t drawn_step = MenuStep;
  switch (MenuStep) {
    case kSlideUp:
      resumeNext([&] { copyBackground(region); });
      resumeNext([&] {
        TransparentBlit(dc, kItemX, kPictureHeight - MenuSlide, kItemW, kItemH,
                        dcOf(pct_txt_[kItemsPicture]), 0, 0, kItemW, kItemH, kPureRed);
      });
      if (MenuSlide >= kItemTop) MenuStep = kItems;
      break;
    case kItems:
      resumeNext([&] { copyBackground(region); });
      for (int r = kNewGameItem; r <= kExitItem; ++r) {
        resumeNext([&] {
          const int c = column(r == MenuSelected, kItemW);
          TransparentBlit(dc, kItemX, (kPictureHeight - MenuSlide) + kItemRow * r, kItemW, kItemRow,
                          dcOf(pct_txt_[kItemsPicture]), c, kItemRow * r, kItemW, kItemRow,
                          kPureRed);
        });
      }
      break;
    case kAboutPage:
    case kHelpPage:
    case kVictoryPage: {
      const int page = MenuStep == kVictoryPage ? kVictoryPicture : MenuStep;
      resumeNext([&] { copyBackground(region); });
      resumeNext([&] {
        TransparentBlit(dc, 0, 0, kPictureWidth, kPictureHeight, dcOf(pct_txt_[page]), 0, 0,
                        kPictureWidth, kPictureHeight, kPureRed);
      });
      break;
    }
    case kLevelScreen: {
      if (level_page_ == kOwnLevels) {
        resumeNext([&] { copyBackground(region); });
        resumeNext([&] { own_levels_.draw(*surface_); });
        break;
      }
      // The first page as it always was; the second one the same way over its own pictures.
      const bool second = level_page_ == kSecondMine;
      const int frame = second ? kSecondScreenPicture : kLevelScreenPicture;
      const int list = second ? kSecondListPicture : kLevelListPicture;
      const int first_level = second ? kLevelsPerPage + 1 : 1;
      resumeNext([&] { copyBackground(region); });
      resumeNext([&] {
        TransparentBlit(dc, 0, 0, kPictureWidth, kPictureHeight, dcOf(pct_txt_[frame]), 0, 0,
                        kPictureWidth, kPictureHeight, kPureRed);
      });
      for (int k = 1; k <= kLevelsPerPage; ++k) {
        resumeNext([&] {
          const int c = column(first_level + k - 1 <= LevelStatus, kLevelSrcW);
          TransparentBlit(dc, kLevelX, kLevelTop + kLevelRow * (k - 1), kLevelW, kLevelRow,
                          dcOf(pct_txt_[list]), c, kLevelRow * (k - 1), kLevelSrcW, kLevelRow,
                          kPureRed);
        });
      }
      break;
    }
    default:
      return;  // no screen: nothing drawn, nothing shown
  }
  changed_.add(region);
  shown_ = {true,      drawn_step,  MenuSelected,           LevelStatus,
            MenuSlide, level_page_, own_levels_.selected(), own_levels_.listing()};
}

void Menu::tmr_Timer() {
  if (!surface_) return;
  draw();
  resumeNext([&] {
    const std::vector<Rect> changed = changed_.rects();
    changed_.clear();
    wiring_.screen.presentChanged(*surface_, changed);
  });
  // Past the entrance a screen changes only by a key. Once it shows what the next tick would
  // draw, the ticks until a key would draw and present nothing: the loop sleeps through them,
  // and a key takes the skips back (the tick that draws it keeps the 10 ms rhythm).
  if (tmr_ && MenuStep != kFadeIn && MenuStep != kSlideUp && toRedraw().w < 1)
    tmr_->skipUntil(loop().clock().now() + kStillSkipMs);
}

void Menu::Form_KeyDown(std::int16_t keyCode, std::int16_t shift) {
  (void)shift;
  if (tmr_) tmr_->unskip();
  switch (MenuStep) {
    case kItems:
      if (keyCode == kKeyDown && MenuSelected < kExitItem) ++MenuSelected;
      if (keyCode == kKeyUp && MenuSelected > kNewGameItem) --MenuSelected;
      if (keyCode == kKeyEnter) {
        switch (MenuSelected) {
          case kNewGameItem:
            MenuStep = kLevelScreen;
            break;
          case kHelpItem:
            MenuStep = kHelpPage;
            break;
          case kAboutItem:
            MenuStep = kAboutPage;
            break;
          case kExitItem:
            wiring_.hand_over.ProgramExit();
            break;
          default:
            break;
        }
      }
      break;
    case kAboutPage:
    case kHelpPage:
    case kVictoryPage:
      if (keyCode == kKeyEnter) MenuStep = kItems;
      break;
    case kLevelScreen:
      if (keyCode == kKeyEscape) {
        MenuStep = kItems;
      } else if (level_page_ == kOwnLevels) {
        if (keyCode == kKeyEnter) {
          startOwnLevel();
        } else if (!own_levels_.key(keyCode) && (keyCode == kKeyLeft || keyCode == kPageUp)) {
          showLevelPage(kSecondMine);
        }
      } else if (keyCode == kKeyRight || keyCode == kPageDown) {
        showLevelPage(static_cast<std::int16_t>(level_page_ + 1));
      } else if (keyCode == kKeyLeft || keyCode == kPageUp) {
        showLevelPage(kFirstMine);
      } else if (keyCode >= kDigit1 && keyCode <= kDigit9) {
        const auto d =
            static_cast<std::int16_t>(level_page_ * kLevelsPerPage + (keyCode - kDigit1 + 1));
        if (d <= LevelStatus) startLevel(d);
      }
      break;
    default:  // kFadeIn and kSlideUp: the entrance cannot be skipped
      break;
  }
}

void Menu::startLevel(std::int16_t d) {
  // lvl first: the game's load handler reads it.
  wiring_.hand_over.setGameLvl(std::to_string(d));
  close();  // MenuStep stays kLevelScreen
  wiring_.music.StopSnd1();
  wiring_.hand_over.openGame();
}

void Menu::showLevelPage(std::int16_t page) {
  level_page_ = page;
  if (page == kOwnLevels) resumeNext([&] { own_levels_.refresh(); });
}

void Menu::startOwnLevel() {
  const std::optional<std::string> name = own_levels_.chosen();
  if (name && wiring_.play_own) wiring_.play_own(*name);
}

void Menu::exposed() {
  wiring_.screen.repaint();
}

}  // namespace dv
