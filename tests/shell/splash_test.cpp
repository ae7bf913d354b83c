// The intro on the virtual clock: its ten scenes tick by tick, the keys that shorten it, the
// hand-over to the menu, Won, and the blends on the presented frames.

#include "shell/splash.hpp"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/pixel_ops.hpp"
#include "shell_rig.hpp"

namespace dv {
namespace {

using Levels = std::array<int, 4>;  // SiteAlpha, TextAlpha, Text2Alpha, PrAlpha as drawn

constexpr std::int16_t kSpace = 32, kEscape = 27, kEnter = 13;

// The levels drawn on every tick of an intro that nobody touches.
std::vector<Levels> untouchedLevels() {
  std::vector<Levels> v;
  for (int i = 1; i <= 101; ++i) v.push_back({i, 0, 0, 0});                          // scene 0
  for (int i = 1; i <= 100; ++i) v.push_back({101, i, 0, 0});                        // scene 1
  v.push_back({250, 251, 0, 0});                                                     //
  for (int j = 0; j < 252; ++j) v.push_back({249 - j, std::max(0, 250 - j), 0, 0});  // 2
  for (int i = 1; i <= 100; ++i) v.push_back({-2, 0, i, 0});                         // scene 3
  v.push_back({-2, 0, 251, 0});                                                      //
  for (int j = 0; j < 252; ++j) v.push_back({-2, 0, 250 - j, 0});                    // scene 4
  for (int i = 1; i <= 100; ++i) v.push_back({-2, 0, -1, i});                        // scene 5
  v.push_back({-2, 0, -1, 251});                                                     //
  for (int j = 0; j < 150; ++j) v.push_back({-2, 0, -1, 251});                       // scene 6
  for (int a = 249; a >= -3; a -= 2) v.push_back({-2, 0, -1, a});                    // scene 7
  return v;
}

// Runs the program from start-up, records the levels of every presented intro frame, and
// notes the tick and the time at which the menu took over (its music loads then).
struct IntroRun {
  test::ShellRig rig;
  std::vector<Levels> drawn;
  int handover_tick = 0;
  std::uint64_t handover_ms = 0;

  IntroRun() {
    rig.screen.watch = [this] {
      if (!rig.splash().isOpen()) return;
      const Splash& s = rig.splash();
      drawn.push_back({s.SiteAlpha, s.TextAlpha, s.Text2Alpha, s.PrAlpha});
    };
    rig.sound.on_load = [this] {
      if (handover_tick) return;
      handover_tick = static_cast<int>(drawn.size()) + 1;
      handover_ms = rig.clock.now();
    };
    rig.program.start.main();
  }
  // Keys at given times (ms after the window opened, in order), then runs until the menu
  // has taken over (or 20 s have passed).
  void play(const std::vector<std::pair<std::uint64_t, std::int16_t>>& keys) {
    for (const auto& [when, code] : keys) {
      rig.run(when - rig.clock.now());
      rig.key(code);
    }
    while (!handover_tick && rig.clock.now() < 20000) rig.run(100);
  }
};

TEST(Splash, UntouchedItPlaysEveryScenePictureByPictureAndHandsOverOnTick1186) {
  IntroRun run;
  run.play({});
  EXPECT_EQ(run.drawn, untouchedLevels());
  EXPECT_EQ(run.handover_tick, 1186);
  EXPECT_EQ(run.handover_ms, 2000u + 1185u * 15u);
  EXPECT_FALSE(run.rig.splash().isOpen());
  EXPECT_EQ(run.rig.splash().SceneStep, 9);
  EXPECT_EQ(run.rig.splash().scene(), nullptr);  // the timer went with the window
}

TEST(Splash, SpaceEscOrEnterInTheFirstTwoSecondsHandOverOnTick382) {
  for (std::int16_t k : {kSpace, kEscape, kEnter}) {
    SCOPED_TRACE(k);
    IntroRun run;
    run.play({{500, k}});
    EXPECT_EQ(run.handover_tick, 382);
    ASSERT_GE(run.drawn.size(), 5u);
    // The logo at level 1, then its fade-out, then the title card.
    EXPECT_EQ(run.drawn[0], (Levels{1, 0, 0, 0}));
    EXPECT_EQ(run.drawn[1], (Levels{0, 0, 0, 0}));
    EXPECT_EQ(run.drawn[2], (Levels{-1, 0, 0, 0}));
    EXPECT_EQ(run.drawn[3], (Levels{-1, 0, 0, 1}));
  }
}

TEST(Splash, AKeyDuringTheWordFadesBothOutAndSkipsTheCreditLine) {
  IntroRun run;
  // Tick 150 comes at 2000 + 149·15 ms: scene 1 with the word at level 49.
  run.play({{2000 + 149 * 15 + 5, kSpace}});
  ASSERT_GT(run.drawn.size(), 152u);
  EXPECT_EQ(run.drawn[149], (Levels{101, 49, 0, 0}));
  EXPECT_EQ(run.drawn[150], (Levels{101, 50, 0, 0}));  // the key acts on the next tick
  EXPECT_EQ(run.drawn[151], (Levels{100, 49, 0, 0}));  // the fade-out starts from there
  for (const Levels& l : run.drawn) EXPECT_LE(l[2], 0) << "the credit line was drawn";
  // Both fade out (101 ticks for the logo to reach −1), then the title card plays in full.
  EXPECT_EQ(run.handover_tick, 151 + 102 + 101 + 150 + 127 + 1);
}

TEST(Splash, KeysDuringTheTitleCardChangeNothing) {
  const std::uint64_t scene6 = 2000 + (101 + 101 + 252 + 101 + 252 + 101 + 20) * 15;
  const std::uint64_t scene7 = 2000 + (101 + 101 + 252 + 101 + 252 + 101 + 150 + 30) * 15;
  IntroRun run;
  run.play({{scene6, kSpace}, {scene7, kEnter}, {scene7 + 100, kEscape}});
  EXPECT_EQ(run.drawn, untouchedLevels());
  EXPECT_EQ(run.handover_tick, 1186);
}

TEST(Splash, OtherKeysNeverShortenIt) {
  IntroRun run;
  std::vector<std::pair<std::uint64_t, std::int16_t>> keys;
  const std::int16_t others[] = {37, 38, 39, 40, 65, 80, 82, 75, 49, 96, 16, 17, 18, 9, 8, 190};
  std::uint64_t t = 100;
  for (std::int16_t k : others) {
    keys.push_back({t, k});
    keys.push_back({t + 2500, k});
    t += 700;
  }
  run.play(keys);
  EXPECT_EQ(run.rig.splash().SkipScene, 0);
  EXPECT_EQ(run.drawn, untouchedLevels());
  EXPECT_EQ(run.handover_tick, 1186);
}

TEST(Splash, SeveralPressesActAsOne) {
  IntroRun once, many;
  once.play({{2100, kSpace}});
  many.play({{2100, kSpace}, {2101, kSpace}, {2300, kEnter}, {2900, kEscape}, {5000, kSpace}});
  EXPECT_EQ(many.rig.splash().SkipScene, -1);
  EXPECT_EQ(many.drawn, once.drawn);
  EXPECT_EQ(many.handover_tick, once.handover_tick);
}

TEST(Splash, TheHandOverOpensTheMenuBeforeTheIntroCloses) {
  test::ShellRig rig;
  std::vector<bool> splash_open;  // at each load of the music
  rig.sound.on_load = [&] { splash_open.push_back(rig.splash().isOpen()); };
  rig.program.start.main();
  rig.run(2000 + 1184 * 15);
  ASSERT_TRUE(rig.splash().isOpen());
  const int presents = rig.screen.presentCount();
  rig.sound.calls.clear();
  rig.run(15);
  // The menu's load handler ran inside the hand-over tick, which drew nothing.
  EXPECT_EQ(rig.sound.calls, (std::vector<std::string>{"load menu.mid", "play"}));
  EXPECT_EQ(rig.screen.presentCount(), presents);
  EXPECT_TRUE(rig.menu().isOpen());
  EXPECT_FALSE(rig.splash().isOpen());
  EXPECT_EQ(rig.program.loop.keyTarget(), &rig.menu());
  EXPECT_EQ(splash_open, std::vector<bool>{true});
}

TEST(Splash, WonOpensTheMenuOnItsVictoryPageWhetherOrNotTheIntroIsOpen) {
  {
    test::ShellRig rig;
    rig.splash().Won();  // never opened
    EXPECT_TRUE(rig.menu().isOpen());
    EXPECT_EQ(rig.menu().MenuStep, Menu::kVictoryPage);
    EXPECT_FALSE(rig.splash().isOpen());
  }
  {
    test::ShellRig rig;
    rig.program.start.main();
    rig.run(2100);
    rig.splash().Won();
    EXPECT_FALSE(rig.splash().isOpen());
    EXPECT_EQ(rig.splash().scene(), nullptr);
    EXPECT_TRUE(rig.menu().isOpen());
    EXPECT_EQ(rig.menu().MenuStep, Menu::kVictoryPage);
  }
}

// The expected picture: `levels` of each intro picture blended in turn over `base`,
// s·a/255 + d·(255 − a)/255 per channel, levels of 0 or below drawing nothing.
void blendInto(Surface& base, const Surface& pic, int x0, int y0, int a) {
  if (a <= 0) return;
  if (a > 255) a = 255;
  for (int y = 0; y < pic.height(); ++y)
    for (int x = 0; x < pic.width(); ++x) {
      const std::uint32_t s = pic.pixel(x, y), d = base.pixel(x0 + x, y0 + y);
      std::uint32_t out = d & 0xFF000000u;
      for (int shift : {0, 8, 16}) {
        const std::uint32_t sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
        out |= (sc * a / 255 + dc * (255 - a) / 255) << shift;
      }
      base.setPixel(x0 + x, y0 + y, out);
    }
}

bool samePixels(const Surface& a, const Surface& b) {
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if ((a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF)) {
        ADD_FAILURE() << "first difference at (" << x << "," << y << ")";
        return false;
      }
  return true;
}

TEST(Splash, FadeInsBuildOnTheFrameBeforeAndFadeOutsDrawTheRealOpacity) {
  const auto site = test::picture("pict_site"), word = test::picture("pict_text");
  ASSERT_TRUE(site && word);
  test::ShellRig rig;
  rig.program.start.main();
  Surface want(640, 480);
  // Before the first tick nothing is drawn.
  rig.run(1999);
  EXPECT_EQ(rig.screen.presentCount(), 0);
  // Tick 1: the logo at level 1 over black; tick 2: level 2 over that, not cleared.
  rig.run(1);
  blendInto(want, *site, 152, 136, 1);
  EXPECT_TRUE(samePixels(rig.shown(), want));
  rig.run(15);
  blendInto(want, *site, 152, 136, 2);
  EXPECT_TRUE(samePixels(rig.shown(), want));
  // Well into scene 2 the surface is cleared each tick: pixels are exactly s·a/255.
  rig.run(15 * 300);
  const Splash& s = rig.splash();
  ASSERT_EQ(s.SceneStep, 2);
  ASSERT_GT(s.SiteAlpha, 0);
  ASSERT_GT(s.TextAlpha, 0);
  Surface fade(640, 480);
  blendInto(fade, *site, 152, 136, s.SiteAlpha);
  blendInto(fade, *word, 152, 272, s.TextAlpha);
  EXPECT_TRUE(samePixels(rig.shown(), fade));
  // The logo's brightest pixel shows as 255·a/255 = a.
  bool found = false;
  for (int y = 0; y < 134 && !found; ++y)
    for (int x = 0; x < 345 && !found; ++x)
      if ((site->pixel(x, y) & 0xFF) == 255) {
        EXPECT_EQ(rig.shown().pixel(152 + x, 136 + y) & 0xFF, std::uint32_t(s.SiteAlpha));
        found = true;
      }
  EXPECT_TRUE(found);
}

// The first tick (1-based) of each scene when no key is pressed, and the time of tick n.
constexpr int kScene3 = 455, kScene4 = 556, kScene5 = 808, kScene6 = 909, kScene7 = 1059;
constexpr std::uint64_t tickTime(int n) {
  return 2000 + std::uint64_t(n - 1) * 15;
}

// A key in scene 3 sends the credit line to its fade-out at once, from the level it has
// reached (the tick that sees the key still raises it by one); in scenes 4 and 5 a key
// changes nothing. The title card always follows in full.
TEST(Splash, KeysInScenes3To5FadeTheCreditLineOutEarlyOrChangeNothing) {
  const std::vector<Levels> untouched = untouchedLevels();
  // The levels drawn when a key comes right after the credit line was drawn at level k.
  auto creditCutAt = [&](int k) {
    std::vector<Levels> v(untouched.begin(), untouched.begin() + (kScene3 - 1) + k);
    v.push_back({-2, 0, k + 1, 0});
    for (int a = k; a >= -1; --a) v.push_back({-2, 0, a, 0});
    v.insert(v.end(), untouched.begin() + (kScene5 - 1), untouched.end());
    return v;
  };
  struct Case {
    const char* what;
    int after_tick;  // the key comes 5 ms after this tick
    std::vector<Levels> drawn;
  };
  const std::vector<Case> cases = {
      {"scene 3, credit line at 1", kScene3, creditCutAt(1)},
      {"scene 3, credit line at 60", kScene3 + 59, creditCutAt(60)},
      {"scene 4, at its start", kScene4, untouched},
      {"scene 4, half faded", kScene4 + 120, untouched},
      {"scene 5", kScene5 + 40, untouched},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    IntroRun run;
    run.play({{tickTime(c.after_tick) + 5, kSpace}});
    EXPECT_EQ(run.drawn, c.drawn);
    EXPECT_EQ(run.handover_tick, static_cast<int>(c.drawn.size()) + 1);
  }
}

// Every scene's frame is the four pictures blended with their current levels at their places
// (the logo at (152, 136), the word at (152, 272), the credit line at (152, 192), the title card
// at (0, 0)); the fade-ins and the hold blend over the frame before, the fade-outs over black.
TEST(Splash, EachScenesFrameIsItsPicturesAtTheirPlacesOverTheFrameBeforeOrOverBlack) {
  const auto site = test::picture("pict_site"), word = test::picture("pict_text");
  const auto credit = test::picture("pict_text2"), card = test::picture("pict_pr");
  ASSERT_TRUE(site && word && credit && card);
  struct Case {
    int tick;
    int scene;
    bool cleared;
  };
  const Case cases[] = {
      {40, 0, false},           {101 + 30, 1, false},    {203 + 120, 2, true},
      {kScene3 + 30, 3, false}, {kScene4 + 60, 4, true}, {kScene5 + 30, 5, false},
      {kScene6 + 20, 6, false}, {kScene7 + 40, 7, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    test::ShellRig rig;
    rig.program.start.main();
    rig.run(tickTime(c.tick - 1));
    Surface want(640, 480);
    if (!c.cleared) copyPixels(want, {0, 0, 640, 480}, rig.shown(), {0, 0, 640, 480});
    rig.run(15);
    const Splash& s = rig.splash();
    ASSERT_EQ(s.SceneStep, c.scene);
    blendInto(want, *site, 152, 136, s.SiteAlpha);
    blendInto(want, *word, 152, 272, s.TextAlpha);
    blendInto(want, *credit, 152, 192, s.Text2Alpha);
    blendInto(want, *card, 0, 0, s.PrAlpha);
    EXPECT_TRUE(samePixels(rig.shown(), want));
  }
}

// The held title card settles within a few ticks (blending it again over itself then changes
// no pixel): from there on, the hold draws and presents nothing, and the frame stays as it is.
TEST(Splash, TheHeldTitleCardSettlesAndIsThenNeitherDrawnNorPresented) {
  test::ShellRig rig;
  rig.program.start.main();
  rig.run(tickTime(kScene6 + 10));
  ASSERT_EQ(rig.splash().SceneStep, 6);
  Surface settled(640, 480);
  copyPixels(settled, {0, 0, 640, 480}, rig.shown(), {0, 0, 640, 480});
  const int presents = rig.screen.presentCount();
  rig.screen.changed_pixels = 0;
  rig.run(tickTime(kScene7 - 1) - rig.clock.now());  // the hold's last tick
  EXPECT_EQ(rig.screen.presentCount() - presents, kScene7 - 1 - (kScene6 + 10));
  EXPECT_EQ(rig.screen.changed_pixels, 0);
  EXPECT_TRUE(samePixels(rig.shown(), settled));
  // The fade-out then draws again.
  rig.run(15);
  EXPECT_EQ(rig.splash().SceneStep, 7);
  EXPECT_LT(rig.splash().PrAlpha, 251);
  EXPECT_GT(rig.screen.changed_pixels, 0);
}

}  // namespace
}  // namespace dv
