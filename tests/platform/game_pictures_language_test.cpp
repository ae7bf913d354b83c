// The game's intro and menu as a process on a private X server, in a locale: under an English
// locale the screen shows the pictures drawn from the English catalogue, under C exactly the
// pictures with the texts as written (Russian). Each frame is compared, pixel by pixel, with
// the picture composed as the menu composes it.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "game_runner.hpp"
#include "support/x_server.hpp"

namespace dv {
namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

// A picture as 0xRRGGBB per pixel, row by row.
struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> px;
  std::uint32_t at(int x, int y) const { return px[std::size_t(y) * width + x]; }
};

Picture loadPicture(const std::string& path) {
  Picture out;
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> raw(IMG_Load(path.c_str()),
                                                               SDL_FreeSurface);
  if (!raw) {
    ADD_FAILURE() << "cannot load " << path << ": " << IMG_GetError();
    return out;
  }
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> s(
      SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGB888, 0), SDL_FreeSurface);
  out.width = s->w;
  out.height = s->h;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      out.px.push_back(
          static_cast<const std::uint32_t*>(s->pixels)[std::size_t(y) * s->pitch / 4 + x] &
          0xFFFFFFu);
  return out;
}

// `overlay` (pure red clear) copied from (sx, sy), w × h, onto `under` at (dx, dy).
void overlay(Picture& under, const Picture& over, int sx, int sy, int w, int h, int dx, int dy) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::uint32_t p = over.at(sx + x, sy + y);
      if (p != 0xFF0000u) under.px[std::size_t(dy + y) * under.width + dx + x] = p;
    }
}

// The share of the pixels of the rectangle that differ by more than a fade's rounding.
double differing(const std::vector<std::uint32_t>& shot, const Picture& want, int x0, int y0, int w,
                 int h) {
  int n = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      const std::uint32_t a = shot[std::size_t(y) * 640 + x], b = want.at(x, y);
      for (int shift : {0, 8, 16}) {
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 24) {
          ++n;
          break;
        }
      }
    }
  return double(n) / (w * h);
}

// The frames the game shows in one language, composed from that language's pictures.
struct Frames {
  Picture title, items, items_second, help;  // items_second: the second item highlighted
};

Frames framesFrom(const std::string& words) {
  Frames f;
  const Picture glow = loadPicture(DV_ASSETS_DIR "/pct_pal.png");
  f.title = loadPicture(words + "/pict_pr.png");
  // The four items, the first one highlighted, at (235, 240 + 29 r).
  f.items = glow;
  const Picture strip = loadPicture(words + "/pct_txt0.png");
  f.items_second = glow;
  for (int r = 0; r < 4; ++r) {
    overlay(f.items, strip, r == 0 ? 170 : 0, 29 * r, 170, 29, 235, 240 + 29 * r);
    overlay(f.items_second, strip, r == 1 ? 170 : 0, 29 * r, 170, 29, 235, 240 + 29 * r);
  }
  f.help = glow;
  overlay(f.help, loadPicture(words + "/pct_txt4.png"), 0, 0, 640, 480, 0, 0);
  return f;
}

// Waits up to `limit` for the screen's rectangle to show `want`; the last share of pixels
// that differed. The screen is looked at once at least (a limit of 0: what it shows now).
double waitToShow(const test::XClient& x, const Picture& want, int x0, int y0, int w, int h,
                  std::chrono::seconds limit) {
  double last = 1;
  for (const auto t0 = SteadyClock::now();;) {
    int sw = 0, sh = 0;
    const auto shot = x.screenshot(sw, sh);
    if (sw == 640 && sh == 480) last = differing(shot, want, x0, y0, w, h);
    if (last < 0.002 || SteadyClock::now() - t0 >= limit) break;
    std::this_thread::sleep_for(50ms);
  }
  return last;
}

TEST(GamePictures, TheIntroAndTheMenuShowThePicturesOfTheLocalesLanguage) {
  ASSERT_EQ(SDL_Init(0), 0);
  struct Case {
    const char* lang;
    std::string words;  // the folder of the pictures expected
    std::string other;  // those of the other language, which must not show
  };
  const Case cases[] = {
      {"LANG=en_US.UTF-8", DV_PICTURES_DIR "/en", DV_ASSETS_DIR},
      {"LANG=C", DV_ASSETS_DIR, DV_PICTURES_DIR "/en"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang);
    const Frames want = framesFrom(c.words), other = framesFrom(c.other);
    test::GameFolder g;
    std::filesystem::copy(DV_LOCALE_DIR, g.dir.file("locale"),
                          std::filesystem::copy_options::recursive);
    test::XServer server;
    const pid_t pid = test::startGame(
        g.dir.file("DEEP_VEIN"),
        {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"},
        {"DISPLAY=" + server.display(), c.lang}, g.dir.file("stderr"));
    ASSERT_GT(pid, 0);
    test::XClient x(server.display());
    const std::string key = "DISPLAY=" + server.display() + " xdotool key ";
    // The title card, after the logo and the credit line.
    EXPECT_LT(waitToShow(x, want.title, 0, 0, 640, 480, 180s), 0.002) << g.dir.read("stderr");
    EXPECT_GT(waitToShow(x, other.title, 0, 0, 640, 480, 0s), 0.01);
    // The menu's items.
    test::run(key + "Return");
    EXPECT_LT(waitToShow(x, want.items, 235, 240, 170, 116, 120s), 0.002);
    EXPECT_GT(waitToShow(x, other.items, 235, 240, 170, 116, 0s), 0.01);
    // The help page: the second item, highlighted before it is chosen.
    test::run(key + "Down");
    EXPECT_LT(waitToShow(x, want.items_second, 235, 240, 170, 116, 120s), 0.002);
    test::run(key + "Return");
    EXPECT_LT(waitToShow(x, want.help, 0, 0, 640, 480, 120s), 0.002);
    EXPECT_GT(waitToShow(x, other.help, 0, 0, 640, 480, 0s), 0.01);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
  }
  SDL_Quit();
}

}  // namespace
}  // namespace dv
