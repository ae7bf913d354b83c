// The intro and the menu keep their picture between ticks and draw and present only what
// changed. Over played key recordings, after every tick the surface and the screen hold
// exactly what the whole-screen drawing gives: for the intro, clearing the whole surface in
// the fade-outs and blending all four pictures every tick; for the menu, the fade-in's blend
// over the frame before, then the background and every overlay of the screen every tick that
// presents (past the entrance, a still menu presents nothing until a key).

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/pixel_ops.hpp"
#include "play/key_codes.hpp"
#include "shell/menu.hpp"
#include "shell/picture_source.hpp"
#include "shell/splash.hpp"
#include "shell_rig.hpp"
#include "view/api_blit.hpp"

namespace dv {
namespace {

bool same(const Surface& a, const Surface& b) {
  for (int y = 0; y < 480; ++y)
    if (std::memcmp(a.row(y), b.row(y), 640 * 4) != 0) return false;
  return true;
}

using Keys = std::vector<std::pair<int, std::int16_t>>;  // (tick before which, key code)

TEST(KeptPicture, EveryIntroTickShowsTheWholeScreenDrawing) {
  const auto site = loadOpaquePicture(nullptr, "pict_site");
  const auto word = loadOpaquePicture(nullptr, "pict_text");
  const auto credit = loadOpaquePicture(nullptr, "pict_text2");
  const auto card = loadOpaquePicture(nullptr, "pict_pr");
  const Keys cases[] = {
      {},                   // untouched: every scene
      {{150, kKeySpace}},   // during the logo's fade-in
      {{300, kKeyEnter}},   // during the word's fade-in
      {{600, kKeyEscape}},  // during the fade-out of both
      {{800, kKeySpace}},   // during the credit line
  };
  for (const Keys& keys : cases) {
    SCOPED_TRACE(keys.empty() ? -1 : keys.front().first);
    test::ShellRig rig;
    Surface want(640, 480);
    int ticks = 0, bad = 0;
    std::int16_t entry_scene = 0;  // the scene a tick starts in
    rig.screen.watch = [&] {
      if (!rig.splash().isOpen()) return;
      const Splash& s = rig.splash();
      ++ticks;
      if (entry_scene == 2 || entry_scene == 4 || entry_scene == 7) want.fill(0xFF000000u);
      const std::int32_t dc = want.dc();
      AlphaBlit(dc, 152, 136, 345, 134, site->dc(), 0, 0, 345, 134, s.SiteAlpha);
      AlphaBlit(dc, 152, 272, 345, 50, word->dc(), 0, 0, 345, 50, s.TextAlpha);
      AlphaBlit(dc, 152, 192, 345, 50, credit->dc(), 0, 0, 345, 50, s.Text2Alpha);
      AlphaBlit(dc, 0, 0, 640, 480, card->dc(), 0, 0, 640, 480, s.PrAlpha);
      entry_scene = static_cast<std::int16_t>(s.SceneStep);
      if (!same(*s.surface(), want) || !same(rig.shown(), want)) {
        if (bad++ == 0) ADD_FAILURE() << "tick " << ticks << ", scene " << s.SceneStep;
      }
    };
    rig.program.start.main();
    rig.run(2000 - 15);
    std::size_t next = 0;
    for (int tick = 1; tick < 1400 && rig.splash().isOpen(); ++tick) {
      for (; next < keys.size() && keys[next].first == tick; ++next) rig.key(keys[next].second);
      rig.run(15);
    }
    EXPECT_FALSE(rig.splash().isOpen());
    EXPECT_GT(ticks, 300);
    EXPECT_EQ(bad, 0);
  }
}

// The menu's drawing as a whole screen, every tick, on a kept surface of its own.
struct WholeMenu {
  std::unique_ptr<Surface> pal = loadOpaquePicture(nullptr, "pct_pal");
  std::unique_ptr<Surface> txt[6];
  Surface want{640, 480};
  WholeMenu() {
    for (int i = 0; i < 6; ++i) txt[i] = loadKeyedPicture(nullptr, "pct_txt" + std::to_string(i));
  }
  // One tick that started on screen `step`, with the menu's values after it.
  void tick(std::int16_t step, const Menu& m) {
    const std::int32_t dc = want.dc();
    if (step == Menu::kFadeIn) {
      AlphaBlit(dc, 0, 0, 640, 480, pal->dc(), 0, 0, 640, 480, m.menuFade());
      return;
    }
    copyPixels(want, {0, 0, 640, 480}, *pal, {0, 0, 640, 480});
    const int top = 480 - m.menuSlide();
    switch (step) {
      case Menu::kSlideUp:
        TransparentBlit(dc, 235, top, 170, 116, txt[0]->dc(), 0, 0, 170, 116, 255);
        break;
      case Menu::kItems:
        for (int r = 0; r < 4; ++r)
          TransparentBlit(dc, 235, top + 29 * r, 170, 29, txt[0]->dc(),
                          r == m.MenuSelected ? 170 : 0, 29 * r, 170, 29, 255);
        break;
      case Menu::kLevelScreen:
        TransparentBlit(dc, 0, 0, 640, 480, txt[2]->dc(), 0, 0, 640, 480, 255);
        for (int k = 1; k <= 9; ++k)
          TransparentBlit(dc, 132, 80 + 29 * (k - 1), 376, 29, txt[1]->dc(),
                          k <= m.LevelStatus ? 370 : 0, 29 * (k - 1), 370, 29, 255);
        break;
      default: {
        const int page = step == Menu::kVictoryPage ? 5 : step;
        TransparentBlit(dc, 0, 0, 640, 480, txt[page]->dc(), 0, 0, 640, 480, 255);
      }
    }
  }
};

TEST(KeptPicture, EveryMenuTickThatPresentsShowsTheWholeScreenDrawing) {
  struct Case {
    const char* what;
    bool victory;
    Keys keys;
  };
  const Case cases[] = {
      {"the entrance, the items, every page and the level screen",
       false,
       {{190, kKeyDown},
        {195, kKeyDown},
        {196, kKeyDown},
        {200, kKeyDown},
        {205, kKeyUp},
        {206, kKeyEnter},
        {215, kKeyEnter},
        {220, kKeyUp},
        {221, kKeyEnter},
        {230, kKeyEnter},
        {235, kKeyUp},
        {240, kKeyEnter},
        {250, kKeyEscape},
        {255, kKeyEnter},
        {265, kKeyEscape}}},
      {"the victory page first", true, {{5, kKeyEnter}, {10, kKeyDown}, {15, kKeyEnter}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::ShellRig rig;
    rig.dir.write("packverify", "5\r\n");
    WholeMenu whole;
    int ticks = 0, bad = 0;
    std::int16_t entry_step = 0;
    rig.screen.watch = [&] {
      const Menu& m = rig.menu();
      if (!m.isOpen()) return;
      ++ticks;
      whole.tick(entry_step, m);
      if (!same(*m.surface(), whole.want) || !same(rig.shown(), whole.want)) {
        if (bad++ == 0) ADD_FAILURE() << "tick " << ticks << ", screen " << entry_step;
      }
    };
    rig.windows().showMenu(c.victory);
    std::size_t next = 0;
    for (int tick = 1; tick <= 280; ++tick) {
      for (; next < c.keys.size() && c.keys[next].first == tick; ++next)
        rig.key(c.keys[next].second);
      entry_step = rig.menu().MenuStep;
      rig.run(10);
    }
    // Every tick of the entrance presents; past it, a still screen sleeps until the next key,
    // so at most one tick more than the keys' presents anything.
    const int entrance = c.victory ? 0 : 185;
    EXPECT_GE(ticks, entrance + 1);
    EXPECT_LE(ticks, entrance + 1 + int(c.keys.size()));
    EXPECT_EQ(bad, 0);
    EXPECT_EQ(next, c.keys.size());
  }
}

}  // namespace
}  // namespace dv
