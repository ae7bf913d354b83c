// Checks the committed pictures against their generator and against the layout that the
// game and the editor rely on (sizes, the red key, mirrored frames, empty cells).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "sheets.hpp"
#include "text.hpp"

namespace {

namespace fs = std::filesystem;
using dv::art::Image;
using dv::art::Rgba;
using dv::art::Storage;

// One committed picture: its file name under DV_ASSETS_DIR, the size it must have, and how it is
// stored. HaveTheirSizesAndChannels expects three bytes per pixel for kOpaque and kKeyed and four
// for kAlpha.
struct Expected {
  const char* file;
  int width, height;
  Storage storage;
};

// The generator and size tests both walk only this table, so a picture that is missing from it is
// checked by neither of them.
constexpr Expected kFiles[] = {
    {"textures.png", 120, 30, Storage::kOpaque},  {"obj.png", 280, 30, Storage::kKeyed},
    {"hero0.png", 330, 40, Storage::kKeyed},      {"hero1.png", 330, 40, Storage::kKeyed},
    {"hero2.png", 330, 40, Storage::kKeyed},      {"chr.png", 160, 30, Storage::kKeyed},
    {"icon16.png", 16, 16, Storage::kAlpha},      {"icon32.png", 32, 32, Storage::kAlpha},
    {"icon48.png", 48, 48, Storage::kAlpha},      {"btn_open.png", 16, 16, Storage::kAlpha},
    {"btn_save.png", 16, 16, Storage::kAlpha},    {"btn_new.png", 16, 16, Storage::kAlpha},
    {"icon64.png", 64, 64, Storage::kAlpha},      {"icon128.png", 128, 128, Storage::kAlpha},
    {"icon256.png", 256, 256, Storage::kAlpha},   {"pict_site.png", 345, 134, Storage::kOpaque},
    {"pict_text.png", 345, 50, Storage::kOpaque}, {"pict_text2.png", 345, 50, Storage::kOpaque},
    {"pict_pr.png", 640, 480, Storage::kOpaque},  {"pct_pal.png", 640, 480, Storage::kOpaque},
    {"pct_txt0.png", 340, 116, Storage::kKeyed},  {"pct_txt1.png", 752, 270, Storage::kKeyed},
    {"pct_txt2.png", 640, 480, Storage::kKeyed},  {"pct_txt3.png", 640, 480, Storage::kKeyed},
    {"pct_txt4.png", 640, 480, Storage::kKeyed},  {"pct_txt5.png", 640, 480, Storage::kKeyed},
    {"pct_txt6.png", 752, 270, Storage::kKeyed},  {"pct_txt7.png", 640, 480, Storage::kKeyed},
};

// The key colour: in keyed pictures a pixel of exactly this colour counts as background, which the
// sheet, figure and menu tests below all rely on.
constexpr Rgba kRed{255, 0, 0, 255};

// A decoded PNG with its stored channel count.
struct Png {
  Image image;
  int bytes_per_pixel = 0;
};

// Records the file's own channel count, converts to RGBA32 and copies pixel by pixel into an
// Image. When loading or converting fails, it records a test failure and returns an empty Png with
// bytes_per_pixel 0, so the caller keeps running and its size checks fail as well.
Png loadPng(const fs::path& path) {
  Png out;
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> raw(IMG_Load(path.c_str()),
                                                               SDL_FreeSurface);
  if (!raw) {
    ADD_FAILURE() << "cannot load " << path << ": " << IMG_GetError();
    return out;
  }
  // Read from the unconverted surface, because after the conversion every picture would report
  // four bytes.
  out.bytes_per_pixel = raw->format->BytesPerPixel;
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> s(
      SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
  if (!s) {
    ADD_FAILURE() << "cannot convert " << path;
    return out;
  }
  out.image = Image(s->w, s->h);
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      // Rows are pitch bytes apart, and pitch may exceed 4 * width, so each row is addressed
      // through pitch; in RGBA32 the bytes lie in memory as red, green, blue, alpha.
      const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + 4 * x;
      out.image.at(x, y) = Rgba{p[0], p[1], p[2], p[3]};
    }
  return out;
}

// Only the pixels; a load failure yields an empty Image and has already been reported by loadPng.
Image committed(const std::string& file) {
  return loadPng(fs::path(DV_ASSETS_DIR) / file).image;
}

std::string describe(Rgba c) {
  return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
         std::to_string(c.a) + ")";
}

// Runs the generator with the given arguments; returns its exit status.
int runGenerator(const std::string& args) {
  // The generator's path is quoted for the shell (callers quote their own paths), and its stderr
  // is discarded, so only the exit status is judged.
  const std::string cmd = std::string("'") + DV_ART_GEN + "' " + args + " 2>/dev/null";
  const int rc = std::system(cmd.c_str());
  // A generator killed by a signal gives -1, which no case expects, instead of a raw wait status.
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

class GeneratedPictures : public ::testing::Test {
 protected:
  // Runs the generator once for the whole suite into a folder named after this process id. The
  // folder is removed first, so files left by an earlier run cannot pass for fresh ones; the
  // reproduction test asserts that status_ is 0.
  static void SetUpTestSuite() {
    out_dir_ = fs::temp_directory_path() / ("dv_art_test_" + std::to_string(getpid()));
    fs::remove_all(out_dir_);
    status_ = runGenerator("'" + out_dir_.string() + "'");
  }
  static void TearDownTestSuite() { fs::remove_all(out_dir_); }

  static inline fs::path out_dir_;
  // Stays -1 until SetUpTestSuite has run the generator.
  static inline int status_ = -1;
};

TEST_F(GeneratedPictures, GeneratorReproducesEveryCommittedPictureExactly) {
  ASSERT_EQ(status_, 0);
  for (const auto& e : kFiles) {
    SCOPED_TRACE(e.file);
    const Png fresh = loadPng(out_dir_ / e.file);
    const Png kept = loadPng(fs::path(DV_ASSETS_DIR) / e.file);
    ASSERT_EQ(fresh.image.width(), kept.image.width());
    ASSERT_EQ(fresh.image.height(), kept.image.height());
    // The channel count must match as well, so a keyed picture written with an alpha channel fails
    // even when its pixels agree.
    EXPECT_EQ(fresh.bytes_per_pixel, kept.bytes_per_pixel);
    int differing = 0;
    // Only the first difference is described: differing++ == 0 holds once. The count is still
    // checked afterwards, so any further difference also fails the test.
    for (int y = 0; y < kept.image.height(); ++y)
      for (int x = 0; x < kept.image.width(); ++x)
        if (!(fresh.image.at(x, y) == kept.image.at(x, y)) && differing++ == 0)
          ADD_FAILURE() << "first difference at (" << x << "," << y << "): generated "
                        << describe(fresh.image.at(x, y)) << ", committed "
                        << describe(kept.image.at(x, y));
    EXPECT_EQ(differing, 0) << "pixels differ; rerun dv_art_gen assets and commit";
  }
}

TEST_F(GeneratedPictures, PreviewIsAFullScreenPicture) {
  const fs::path file = out_dir_ / "preview.png";
  // Makes its own generator call instead of relying on status_, and writes into the suite's folder
  // so that TearDownTestSuite removes the preview too.
  ASSERT_EQ(runGenerator("--preview '" + file.string() + "'"), 0);
  const Png p = loadPng(file);
  EXPECT_EQ(p.image.width(), 640);
  EXPECT_EQ(p.image.height(), 480);
}

TEST(ArtGenerator, RejectsBadArgumentsAndUnwritableFolders) {
  // A plain file used as a parent folder, so nothing can be created beneath it; the generator must
  // answer such paths with status 1, while malformed arguments give 2.
  const fs::path blocker = fs::temp_directory_path() / ("dv_art_block_" + std::to_string(getpid()));
  std::ofstream(blocker) << "a file, not a folder";
  struct Case {
    std::string args;
    int status;
  };
  // An empty argument list, too many arguments, a flag without its file and an unknown flag are
  // usage errors (status 2); the two paths under the plain file are write errors (status 1).
  const Case cases[] = {
      {"", 2},
      {"a b c", 2},
      {"--preview", 2},
      {"-x", 2},
      {"--bogus x.png", 2},
      {"'" + (blocker / "sub").string() + "'", 1},
      {"--preview '" + (blocker / "p.png").string() + "'", 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(runGenerator(c.args), c.status) << "arguments: " << c.args;
  }
  fs::remove(blocker);
}

TEST(SmallPrint, AThinSpaceWidensTheGapAfterAStopOrAComma) {
  // A thin space (U+2009) is added after the space that follows a stop or comma, even at the very
  // end; a stop or comma followed by no space, as in v1.0 or a,b, is left alone, and empty text
  // stays empty.
  const struct {
    const char* text;
    const char* spaced;
  } table[] = {
      {"workshop. A free game", "workshop. \u2009A free game"},
      {"gold, then coal, then out", "gold, \u2009then coal, \u2009then out"},
      {"v1.0 and a,b stay", "v1.0 and a,b stay"},
      {"ends with a stop. ", "ends with a stop. \u2009"},
      {" leading space", " leading space"},
      {"", ""},
  };
  for (const auto& row : table) EXPECT_EQ(dv::art::withRoomAfterStops(row.text), row.spaced);
}

TEST(CommittedPictures, HaveTheirSizesAndChannels) {
  for (const auto& e : kFiles) {
    SCOPED_TRACE(e.file);
    const Png p = loadPng(fs::path(DV_ASSETS_DIR) / e.file);
    EXPECT_EQ(p.image.width(), e.width);
    EXPECT_EQ(p.image.height(), e.height);
    // Keyed pictures keep their transparency in the red key rather than an alpha channel, so they
    // are stored with three channels just like opaque ones.
    EXPECT_EQ(p.bytes_per_pixel, e.storage == Storage::kAlpha ? 4 : 3);
  }
}

// The key may only appear where the drawing left a pixel clear, so it cannot punch holes
// into a sprite; and a keyed picture has no half-transparent pixel that the key would lose.
TEST(DrawnPictures, KeyedPicturesUseRedOnlyForTheirBackground) {
  // Checks the drawn images before storage: each pixel is fully clear or fully opaque, no opaque
  // pixel is pure red, and at least one pixel is drawn.
  for (const auto& a : dv::art::allAssets()) {
    if (a.storage != Storage::kKeyed) continue;
    SCOPED_TRACE(a.file);
    int drawn = 0;
    for (const Rgba& c : a.image.pixels()) {
      ASSERT_TRUE(c.a == 0 || c.a == 255) << "half-transparent pixel " << describe(c);
      if (c.a == 255) {
        ++drawn;
        ASSERT_FALSE(c == kRed) << "a drawn pixel is the key colour";
      }
    }
    EXPECT_GT(drawn, 0);
    // After storage the key must mark exactly the clear pixels, red where alpha was 0 and nowhere
    // else, so drawing and keying agree pixel for pixel.
    const Image stored = dv::art::storedImage(a);
    for (int y = 0; y < stored.height(); ++y)
      for (int x = 0; x < stored.width(); ++x)
        ASSERT_EQ(stored.at(x, y) == kRed, a.image.at(x, y).a == 0) << x << "," << y;
  }
}

TEST(CommittedPictures, KeyedSheetsHaveRedCornersInEveryCell) {
  struct Sheet {
    const char* file;
    int cell_w, cell_h;
  };
  for (const Sheet s :
       {Sheet{"obj.png", 40, 30}, Sheet{"hero0.png", 30, 40}, Sheet{"hero1.png", 30, 40},
        Sheet{"hero2.png", 30, 40}, Sheet{"chr.png", 40, 30}}) {
    SCOPED_TRACE(s.file);
    const Image img = committed(s.file);
    ASSERT_EQ(img.width() % s.cell_w, 0);
    for (int cx = 0; cx < img.width(); cx += s.cell_w)
      for (int dy : {0, s.cell_h - 1})
        for (int dx : {0, s.cell_w - 1}) EXPECT_EQ(img.at(cx + dx, dy), kRed) << "cell at x=" << cx;
  }
}

// The first 40 by 30 cell of obj.png and chr.png is pure key, and that of textures.png is opaque
// black.
TEST(CommittedPictures, EmptyCellsAreEntirelyBackground) {
  struct Cell {
    const char* file;
    int x, w, h;
    Rgba colour;
  };
  for (const Cell c : {Cell{"obj.png", 0, 40, 30, kRed}, Cell{"chr.png", 0, 40, 30, kRed},
                       Cell{"textures.png", 0, 40, 30, Rgba{0, 0, 0, 255}}}) {
    SCOPED_TRACE(c.file);
    const Image img = committed(c.file);
    for (int y = 0; y < c.h; ++y)
      for (int x = c.x; x < c.x + c.w; ++x) ASSERT_EQ(img.at(x, y), c.colour) << x << "," << y;
  }
}

TEST(CommittedPictures, WalkingLeftMirrorsWalkingRight) {
  for (const char* file : {"hero0.png", "hero1.png", "hero2.png"}) {
    SCOPED_TRACE(file);
    const Image img = committed(file);
    // Frame k lies at x = 30 * k and must equal frame 10 - k mirrored: k = 7 pairs with frame 3
    // and k = 10 with frame 0.
    for (int k = 7; k <= 10; ++k) {
      const Image left = img.crop(30 * k, 0, 30, 40);
      const Image right = img.crop(30 * (10 - k), 0, 30, 40);
      EXPECT_EQ(left.pixels(), right.mirrored().pixels()) << "frame " << k;
    }
  }
}

TEST(CommittedPictures, FiguresStandOnTheBottomRowOfEveryFrame) {
  for (const char* file : {"hero0.png", "hero1.png", "hero2.png"}) {
    SCOPED_TRACE(file);
    const Image img = committed(file);
    // In every one of the 11 frames, at least one pixel of the bottom row (y = 39) and at least
    // one pixel of the top ten rows must be drawn.
    for (int k = 0; k < 11; ++k) {
      int feet = 0, head_room = 0;
      for (int x = 30 * k; x < 30 * k + 30; ++x) {
        feet += !(img.at(x, 39) == kRed);
        for (int y = 0; y < 10; ++y) head_room += !(img.at(x, y) == kRed);
      }
      EXPECT_GT(feet, 0) << "frame " << k << " floats above the floor";
      EXPECT_GT(head_room, 0) << "frame " << k << " does not reach into the cell above";
    }
  }
}

// Each figure has its own colours: two sheets with the same pixels would make a guard look
// like the player.
TEST(CommittedPictures, TheThreeFiguresDiffer) {
  const Image a = committed("hero0.png"), b = committed("hero1.png"), c = committed("hero2.png");
  // Only whole-sheet inequality is checked, so a single differing pixel already satisfies each
  // pair.
  EXPECT_NE(a.pixels(), b.pixels());
  EXPECT_NE(a.pixels(), c.pixels());
  EXPECT_NE(b.pixels(), c.pixels());
}

// The hunter wears the player's teal shirt and differs only in its helmet's colour, so it is
// told apart at a glance by its shape: in every frame the pick it carries stands out of the
// player's outline.
TEST(CommittedPictures, TheHuntersShapeStandsOutOfThePlayersInEveryFrame) {
  const Image player = committed("hero0.png"), hunter = committed("hero2.png");
  for (int k = 0; k < 11; ++k) {
    int hunter_only = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 30 * k; x < 30 * k + 30; ++x)
        hunter_only += !(hunter.at(x, y) == kRed) && player.at(x, y) == kRed;
    // A pick's head and handle, ringed: far more than a pixel or two of difference.
    EXPECT_GE(hunter_only, 25) << "frame " << k;
  }
}

// Each figure keeps its helmet and shirt colours in every frame.
TEST(CommittedPictures, EachFigureKeepsItsHelmetAndShirtInEveryFrame) {
  struct Case {
    const char* file;
    Rgba helmet, shirt;
  };
  // Exact colours: a shade even one step off is not counted, so each frame needs at least one
  // pixel of each exact value. The hunter shares hero1's orange helmet and hero0's teal shirt.
  constexpr Rgba kYellow{250, 210, 40, 255}, kOrange{240, 126, 28, 255};
  constexpr Rgba kTeal{36, 168, 156, 255}, kPurple{136, 74, 186, 255};
  for (const Case& c : {Case{"hero0.png", kYellow, kTeal}, Case{"hero1.png", kOrange, kPurple},
                        Case{"hero2.png", kOrange, kTeal}}) {
    SCOPED_TRACE(c.file);
    const Image img = committed(c.file);
    for (int k = 0; k < 11; ++k) {
      int helmet = 0, shirt = 0;
      for (int y = 0; y < 40; ++y)
        for (int x = 30 * k; x < 30 * k + 30; ++x) {
          helmet += img.at(x, y) == c.helmet;
          shirt += img.at(x, y) == c.shirt;
        }
      EXPECT_GT(helmet, 0) << "frame " << k;
      EXPECT_GT(shirt, 0) << "frame " << k;
    }
  }
}

TEST(CommittedPictures, LadderTileStacksOntoItself) {
  const Image img = committed("textures.png");
  // Columns 80 to 119 are the third 40-pixel tile; a column that is not black in its top row must
  // be non-black in its bottom row too, and the reverse, so stacked copies join without a gap.
  for (int x = 80; x < 120; ++x) {
    const bool rail_top = !(img.at(x, 0) == (Rgba{0, 0, 0, 255}));
    const bool rail_bottom = !(img.at(x, 29) == (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(rail_top, rail_bottom) << "column " << x - 80;
  }
}

// The menu's texts stand on the olive glow (red = green) in grey, yellow and black: a drawn
// pixel whose red rises above its green would be a fringe anti-aliased against the key.
TEST(MenuPictures, OverlaysShowNoRedFringe) {
  for (int i = 0; i <= 7; ++i) {
    const std::string file = "pct_txt" + std::to_string(i) + ".png";
    SCOPED_TRACE(file);
    const Image img = committed(file);
    int drawn = 0;
    for (const Rgba& c : img.pixels()) {
      if (c == kRed) continue;
      ++drawn;
      // Red may exceed green by at most two; the floor of 1000 drawn pixels keeps an almost empty
      // picture from passing.
      ASSERT_LE(c.r, c.g + 2) << describe(c);
    }
    EXPECT_GT(drawn, 1000);
  }
}

// Which colours appear in a rectangle.
struct Seen {
  // grey and yellow are the exact text colours (226, 226, 226) and (255, 255, 0); drawn is any
  // pixel other than the key.
  bool grey = false, yellow = false, drawn = false;
};
// Scans w by h pixels from (x0, y0) and records only whether each kind occurs, not how often.
Seen seenIn(const Image& img, int x0, int y0, int w, int h) {
  Seen s;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      const Rgba c = img.at(x, y);
      s.grey |= c == Rgba{226, 226, 226, 255};
      s.yellow |= c == Rgba{255, 255, 0, 255};
      s.drawn |= !(c == kRed);
    }
  return s;
}

// How many pixels of a rectangle differ between two pictures of one size.
int differingIn(const Image& a, const Image& b, int x0, int y0, int w, int h) {
  int n = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) n += !(a.at(x, y) == b.at(x, y));
  return n;
}

TEST(MenuPictures, ItemStripHasFourRowsGreyThenHighlighted) {
  // The strip is 340 by 116: four 29-pixel rows, each with its grey item in x 0 to 169 and its
  // yellow twin in x 170 to 339.
  const Image img = committed("pct_txt0.png");
  for (int r = 0; r < 4; ++r) {
    SCOPED_TRACE(r);
    const Seen grey = seenIn(img, 0, 29 * r, 170, 29), lit = seenIn(img, 170, 29 * r, 170, 29);
    EXPECT_TRUE(grey.grey);
    EXPECT_FALSE(grey.yellow);
    EXPECT_TRUE(lit.yellow);
    EXPECT_FALSE(lit.grey);
  }
}

TEST(MenuPictures, BothLevelListsHaveNineRowsInBothColumns) {
  // Both lists are 752 by 270: nine 29-pixel rows fill y 0 to 260, with grey names at x 0 to 369
  // and yellow ones from x 370, leaving y 261 to 269 blank.
  for (const char* file : {"pct_txt1.png", "pct_txt6.png"}) {
    SCOPED_TRACE(file);
    const Image img = committed(file);
    for (int k = 1; k <= 9; ++k) {
      SCOPED_TRACE(k);
      const Seen grey = seenIn(img, 0, 29 * (k - 1), 370, 29);
      const Seen lit = seenIn(img, 370, 29 * (k - 1), 370, 29);
      EXPECT_TRUE(grey.grey);
      EXPECT_FALSE(grey.yellow);
      EXPECT_TRUE(lit.yellow);
      EXPECT_FALSE(lit.grey);
    }
    // Below the ninth row nothing is drawn: the menu never shows it.
    EXPECT_FALSE(seenIn(img, 0, 261, 752, 9).drawn);
  }
  // The second mine's names are its own.
  EXPECT_GT(differingIn(committed("pct_txt6.png"), committed("pct_txt1.png"), 0, 0, 752, 270),
            1000);
}

TEST(MenuPictures, LevelFrameLeavesTheListClearAndPagesHaveText) {
  for (const char* file : {"pct_txt2.png", "pct_txt7.png"}) {
    SCOPED_TRACE(file);
    const Image frame = committed(file);
    // The 376 by 261 rectangle at (132, 80), where the list is shown, must be entirely key; the
    // heading lies above y 80, and the lines beneath start at y 341 = 80 + 261.
    EXPECT_FALSE(seenIn(frame, 132, 80, 376, 261).drawn);
    EXPECT_TRUE(seenIn(frame, 0, 0, 640, 80).yellow);   // the heading
    EXPECT_TRUE(seenIn(frame, 0, 341, 640, 139).grey);  // the lines beneath
  }
  // The same heading; beneath the list, the second page says which keys it takes.
  const Image first = committed("pct_txt2.png"), second = committed("pct_txt7.png");
  EXPECT_EQ(differingIn(first, second, 0, 0, 640, 80), 0);
  EXPECT_GT(differingIn(first, second, 0, 341, 640, 139), 1000);
  for (const char* file : {"pct_txt3.png", "pct_txt4.png", "pct_txt5.png"}) {
    SCOPED_TRACE(file);
    const Seen page = seenIn(committed(file), 0, 0, 640, 480);
    EXPECT_TRUE(page.grey);
    EXPECT_TRUE(page.yellow);
  }
}

TEST(IntroPictures, GlowIsOliveInTheCentreAndBlackAtTheEdges) {
  // The glow is opaque: its centre has equal red and green within 3 of 89 and no blue, and all
  // four corners are pure black.
  const Image glow = committed("pct_pal.png");
  const Rgba centre = glow.at(320, 240);
  EXPECT_NEAR(centre.r, 89, 3);
  EXPECT_EQ(centre.r, centre.g);
  EXPECT_EQ(centre.b, 0);
  for (const auto& [x, y] : {std::pair{0, 0}, {639, 0}, {0, 479}, {639, 479}})
    EXPECT_EQ(glow.at(x, y), (Rgba{0, 0, 0, 255}));
}

// "ПРЕДСТАВЛЯЕТ" and the credit are white on black: only greys, white among them.
TEST(IntroPictures, TextLinesAreWhiteOnBlack) {
  for (const char* file : {"pict_text.png", "pict_text2.png"}) {
    SCOPED_TRACE(file);
    const Image img = committed(file);
    bool white = false;
    for (const Rgba& c : img.pixels()) {
      // Every pixel must be grey (r = g = b), at least one of them pure white, and the top-left
      // corner black.
      ASSERT_TRUE(c.r == c.g && c.g == c.b) << describe(c);
      white |= c.r == 255;
    }
    EXPECT_TRUE(white);
    EXPECT_EQ(img.at(0, 0), (Rgba{0, 0, 0, 255}));
  }
}

}  // namespace

// The pictures that carry words, in another language: drawn from the compiled catalogue given
// to the generator, with the same sizes and storage; a text the catalogue does not translate
// stays as written, so a picture without one stays the Russian picture exactly.
class LanguagePictures : public ::testing::Test {
 protected:
  // Each test gets a fresh empty folder named after the process id, which is removed after the
  // test; catalogues and generated pictures go there.
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("dv_art_lang_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Compiles a catalogue of `entries` (original, translation) with msgfmt; its path.
  fs::path catalogue(const std::vector<std::pair<std::string, std::string>>& entries) {
    // The empty msgid header declares UTF-8; each pair is written verbatim, so quotes and
    // backslash escapes must already be in the entry, as the \\n sequences of the help text are.
    std::ofstream po(dir_ / "test.po");
    po << "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n";
    for (const auto& [from, to] : entries)
      po << "msgid \"" << from << "\"\nmsgstr \"" << to << "\"\n\n";
    po.close();
    const fs::path mo = dir_ / "test.mo";
    const std::string cmd = std::string("'") + DV_MSGFMT + "' -o '" + mo.string() + "' '" +
                            (dir_ / "test.po").string() + "'";
    // A failed msgfmt is only recorded and the path is still returned, so the generator then meets
    // a missing catalogue.
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    return mo;
  }

  int generate(const std::string& language, const fs::path& mo, const fs::path& out) {
    // The catalogue and output paths are quoted for the shell; the language code is not.
    return runGenerator("--language " + language + " '" + mo.string() + "' '" + out.string() + "'");
  }

  static int differingPixels(const Image& a, const Image& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) n += !(a.at(x, y) == b.at(x, y));
    return n;
  }

  // The leftmost and rightmost columns of `img` with a pixel that is not `background`, in
  // the rectangle x0..x1, y0..y1 (-1, -1 when there is none).
  static std::pair<int, int> drawnColumns(const Image& img, int x0, int y0, int x1, int y1,
                                          Rgba background) {
    // Columns are scanned left to right and each one down to its first pixel that differs from the
    // background; left is set once, while right moves on to the last such column.
    int left = -1, right = -1;
    for (int x = x0; x <= x1; ++x)
      for (int y = y0; y <= y1; ++y)
        if (!(img.at(x, y) == background)) {
          if (left < 0) left = x;
          right = x;
          break;
        }
    return {left, right};
  }

  fs::path dir_;
};

TEST_F(LanguagePictures, TheEnglishCatalogueRedrawsEveryPictureWithWordsAndNoOther) {
  const fs::path out = dir_ / "en";
  ASSERT_EQ(generate("en", DV_LOCALE_DIR "/en/LC_MESSAGES/deep-vein.mo", out), 0);
  std::vector<std::string> written;
  // Sorting makes the comparison independent of the order in which the directory lists its files.
  for (const auto& f : fs::directory_iterator(out)) written.push_back(f.path().filename());
  std::sort(written.begin(), written.end());
  const std::vector<std::string> words = {"pct_txt0.png",  "pct_txt1.png",  "pct_txt2.png",
                                          "pct_txt3.png",  "pct_txt4.png",  "pct_txt5.png",
                                          "pct_txt6.png",  "pct_txt7.png",  "pict_pr.png",
                                          "pict_site.png", "pict_text.png", "pict_text2.png"};
  EXPECT_EQ(written, words);
  // Each English picture must keep the Russian picture's size and channel count and differ from it
  // in more than 200 pixels.
  for (const std::string& file : written) {
    SCOPED_TRACE(file);
    const Png english = loadPng(out / file);
    const Png russian = loadPng(fs::path(DV_ASSETS_DIR) / file);
    ASSERT_EQ(english.image.width(), russian.image.width());
    ASSERT_EQ(english.image.height(), russian.image.height());
    EXPECT_EQ(english.bytes_per_pixel, russian.bytes_per_pixel);
    EXPECT_GT(differingPixels(english.image, russian.image), 200);
  }
}

TEST_F(LanguagePictures, EachTextComesFromTheCatalogueAndATooLongOneStaysInItsPlace) {
  const std::string long_item = "An Item Far Too Long For Its Row";
  const std::string long_goal =
      "A single line of help that is much too long to stand on one line of the page, so it "
      "has to be wrapped at its spaces";
  const fs::path out = dir_ / "xx";
  // Only three texts are translated; the help text's \\n sequences are PO escapes that must match
  // the source text line by line for the translation to be found.
  ASSERT_EQ(generate("xx",
                     catalogue({{"ПРЕДСТАВЛЯЕТ", "PRESENTS"},
                                {"Новая игра", long_item},
                                {"Ваша задача на уровнях - собрать\\n"
                                 "все золото и весь уголек, после чего\\n"
                                 "направляться к выходу.\\nОстерегайтесь врагов!",
                                 long_goal}}),
                     out),
            0);
  // Pictures that hold none of the three texts must come out identical to the committed ones,
  // while the three that hold them must differ.
  for (const char* file : {"pict_site.png", "pict_text2.png", "pict_pr.png", "pct_txt1.png",
                           "pct_txt2.png", "pct_txt3.png", "pct_txt5.png"}) {
    SCOPED_TRACE(file);
    EXPECT_EQ(differingPixels(loadPng(out / file).image, committed(file)), 0);
  }
  for (const char* file : {"pict_text.png", "pct_txt0.png", "pct_txt4.png"}) {
    SCOPED_TRACE(file);
    EXPECT_GT(differingPixels(loadPng(out / file).image, committed(file)), 200);
  }
  // The long item is drawn smaller: it stays inside its own 170 pixels wide column.
  const Image items = loadPng(out / "pct_txt0.png").image;
  // Row 0 of the grey column, x 0 to 169: the item must start right of x 0 and end left of x 169,
  // so the shrunk text stays inside its cell without touching either edge.
  const auto [left, right] = drawnColumns(items, 0, 0, 169, 28, kRed);
  EXPECT_GT(left, 0);
  EXPECT_LT(right, 169);
  // The long help line is wrapped onto several lines inside the page's margins.
  const Image help = loadPng(out / "pct_txt4.png").image;
  const auto [help_left, help_right] = drawnColumns(help, 0, 0, 639, 479, kRed);
  // Margins of 24 pixels on both sides of the 640-pixel page.
  EXPECT_GE(help_left, 24);
  EXPECT_LE(help_right, 640 - 24);
  int text_rows = 0;
  bool in_text = false;
  // Counts runs of drawn rows between y 80 and 239; each step from a blank row to a drawn one
  // starts a new run, so three runs mean at least three lines of text.
  for (int y = 80; y < 240; ++y) {
    bool drawn = false;
    for (int x = 0; x < 640 && !drawn; ++x) drawn = !(help.at(x, y) == kRed);
    text_rows += drawn && !in_text;
    in_text = drawn;
  }
  EXPECT_GE(text_rows, 3) << "the long line is not wrapped";
}

TEST_F(LanguagePictures, AFileThatIsNoCatalogueIsRefusedAndNothingIsWritten) {
  std::ofstream(dir_ / "not.mo") << "not a catalogue";
  // An unreadable catalogue and a missing one both give status 1, and in neither case may the
  // output folder be created.
  EXPECT_EQ(generate("en", dir_ / "not.mo", dir_ / "out"), 1);
  EXPECT_EQ(generate("en", dir_ / "missing.mo", dir_ / "out"), 1);
  EXPECT_FALSE(fs::exists(dir_ / "out"));
  // An empty language code is an argument error; status 2 is expected even though the catalogue is
  // also bad.
  EXPECT_EQ(runGenerator("--language '' '" + (dir_ / "not.mo").string() + "' x"), 2);
}
