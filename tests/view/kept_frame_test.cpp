// The game window keeps its back buffer between frames and presents only the blocks that
// changed. Over played recordings of the shipped levels, after every present both the back
// buffer and the screen hold exactly the picture of a full redraw of the model, and what was
// presented stays within the blocks of the changed cells and of the characters then and now.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "disk/disk_folder.hpp"
#include "picture_difference.hpp"
#include "platform/changed_area.hpp"
#include "platform/event_loop.hpp"
#include "platform/presenter.hpp"
#include "platform/resources.hpp"
#include "platform/sdl_session.hpp"
#include "play/key_codes.hpp"
#include "play/null_game_host.hpp"
#include "play/play_step.hpp"
#include "play/replay_input.hpp"
#include "report/mistake.hpp"
#include "support/queue_event_source.hpp"
#include "support/silent_sound.hpp"
#include "support/virtual_clock.hpp"
#include "test_support.hpp"
#include "view/game_window.hpp"
#include "view/level_painter.hpp"
#include "view/loss_mark.hpp"
#include "view/sheet_loader.hpp"

namespace dv {
namespace {

using test::difference;

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A screen that runs `check` after every present.
class CheckedPresenter : public SurfacePresenter {
 public:
  CheckedPresenter() : SurfacePresenter(640, 480) {}
  std::function<void()> check;
  void present(const Surface& picture) override {
    SurfacePresenter::present(picture);
    if (check) check();
  }
  void presentChanged(const Surface& picture, std::span<const Rect> changed) override {
    SurfacePresenter::presentChanged(picture, changed);
    if (check) check();
  }
};

struct NoHandOver : HandOver {
  void showMenu(bool) override {}
  void setGameLvl(const std::string&) override {}
  void openGame() override {}
  void ProgramExit() override {}
};

// The model as drawn: the cells and every character's place and frame.
struct Drawn {
  std::int16_t tex[kGridSide][kGridSide], obj[kGridSide][kGridSide];
  std::vector<Rect> characters;
};

Drawn drawnOf(const Game& g) {
  Drawn d;
  std::memcpy(d.tex, g.lvl_tex, sizeof d.tex);
  std::memcpy(d.obj, g.lvl_obj, sizeof d.obj);
  auto add = [&d](const ChrInfo& c) {
    d.characters.push_back(
        {std::int16_t(40 * c.x + c.dx), std::int16_t(30 * c.y - 10 + c.dy), 30, 40});
  };
  add(g.player);
  for (int i = 0; i < g.guard_count; ++i) add(g.guards[i]);
  for (int i = 0; i < g.hunter_count; ++i) add(g.hunters[i]);
  return d;
}

struct KeptFrameRig {
  SdlSession sdl;
  VirtualClock clock;
  QueueEventSource events;
  EventLoop loop{clock, events};
  test::TempFolder dir;
  DiskFolder folder{dir.path()};
  CheckedPresenter screen;
  SilentSound sound;
  NoHandOver hand_over;
  Mistake mistake{loop, dir.path(), {}};
  std::vector<std::vector<std::int16_t>> keys;
  std::size_t next_step = 0;
  GameWindow window{loop, {screen, folder, mistake, sound, sound, &hand_over, nullptr, [this] {
                             if (next_step < keys.size())
                               for (std::int16_t k : keys[next_step]) window.Form_KeyDown(k, 0);
                             ++next_step;
                           }}};
};

std::unique_ptr<Surface> sheet(bool keyed, const char* name) {
  const auto bytes = findResource("PICTURE", name);
  return keyed ? loadKeyedSheet(bytes) : loadOpaqueSheet(bytes);
}

TEST(KeptFrame, EveryPresentedFrameOfARecordingIsTheFullRedraw) {
  const auto textures = sheet(false, "textures"), obj = sheet(true, "obj");
  const auto hero0 = sheet(true, "hero0"), hero1 = sheet(true, "hero1"),
             hero2 = sheet(true, "hero2");
  const Sheets sheets{textures.get(), obj.get(), {hero0.get(), hero1.get(), hero2.get()}};
  for (const char* level : {"level1", "level4", "level9"}) {
    SCOPED_TRACE(level);
    KeptFrameRig rig;
    rig.dir.write("level1.trk", readFile(std::string(DV_LEVELS) + "/" + level + ".trk"));
    rig.keys = parseReplayInput(readFile(std::string(DV_LEVELS) + "/" + level + ".win"));
    Surface full(640, 480);
    int frames = 0, partial = 0;
    long moved_cells = 0;
    bool first = true;
    Drawn before{};
    rig.screen.check = [&] {
      ++frames;
      const Game& g = rig.window.game();
      paintLevel(full, g, sheets);
      paintCharacters(full, g, sheets);
      const std::size_t bytes = std::size_t(full.pitch()) * 480;
      ASSERT_EQ(std::memcmp(rig.window.pict()->row(0), full.row(0), bytes), 0)
          << "back buffer, frame " << frames;
      ASSERT_EQ(std::memcmp(rig.screen.image().row(0), full.row(0), bytes), 0)
          << "screen, frame " << frames;
      // What was presented lies within the blocks of the cells that changed and of the
      // characters as they were and as they are.
      const Drawn now = drawnOf(g);
      if (!first) {
        ChangedArea bound(640, 480);
        for (int y = 0; y < kGridSide; ++y)
          for (int x = 0; x < kGridSide; ++x)
            if (now.tex[y][x] != before.tex[y][x] || now.obj[y][x] != before.obj[y][x]) {
              bound.add({40 * x, 30 * y, 40, 30});
              ++moved_cells;
            }
        for (const Rect& r : before.characters) bound.add(r);
        for (const Rect& r : now.characters) bound.add(r);
        long area = 0;
        for (const Rect& r : bound.rects()) area += long(r.w) * r.h;
        EXPECT_LE(rig.screen.lastDrawnPixels(), area) << "frame " << frames;
        partial += rig.screen.lastDrawnPixels() < 640 * 480;
      }
      first = false;
      before = now;
    };
    rig.window.open();
    rig.loop.runFor(400 * (rig.keys.size() + 5));
    // The recording wins its level at its last step; the frames stop there.
    EXPECT_GE(frames, 4 * int(rig.keys.size()) - 4);
    EXPECT_GT(partial, frames / 2);
    EXPECT_GT(moved_cells, 0) << "the recording collects nothing";
    EXPECT_TRUE(rig.mistake.rep().empty()) << rig.mistake.rep();
  }
}

bool inside(Rect inner, Rect outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

// What a step leaves of the model, to compare two runs step by step.
struct StepState {
  std::int16_t x, y, tx, ty, guards, hunters;
  bool operator==(const StepState&) const = default;
};
StepState stateOf(const Game& g) {
  return {g.player.x, g.player.y, g.player.tx, g.player.ty, g.guard_count, g.hunter_count};
}

TEST(KeptFrame, ALossIsMarkedOnTheScreenWhileTheStepsAndTheBackBufferStayAsTheRulesHaveThem) {
  const auto textures = sheet(false, "textures"), obj = sheet(true, "obj");
  const auto hero0 = sheet(true, "hero0"), hero1 = sheet(true, "hero1"),
             hero2 = sheet(true, "hero2");
  const Sheets sheets{textures.get(), obj.get(), {hero0.get(), hero1.get(), hero2.get()}};
  // The player walks right onto a bomb two cells on, is put back, and does it again; the
  // gold keeps the level from ending.
  const std::string track =
      test::Track().character(1, 14, '1').object(3, 14, '6').object(12, 14, '3').bytes();
  const std::vector<std::vector<std::int16_t>> keys = {
      {kKeyRight}, {kKeyRight}, {}, {}, {kKeyRight}, {kKeyRight}, {}, {}, {}, {}};

  // The rules alone, step by step.
  test::TempFolder alone_dir;
  alone_dir.write("level1.trk", track);
  DiskFolder alone_folder{alone_dir.path()};
  NullGameHost host;
  Game alone{alone_folder, host};
  alone.Form_Load();
  std::vector<StepState> expected;
  for (const auto& step : keys) {
    playStep(alone, step);
    expected.push_back(stateOf(alone));
  }

  KeptFrameRig rig;
  rig.dir.write("level1.trk", track);
  rig.keys = keys;
  std::vector<StepState> seen;
  Surface full(640, 480);
  int marked = 0;
  rig.screen.check = [&] {
    const Game& g = rig.window.game();
    paintLevel(full, g, sheets);
    paintCharacters(full, g, sheets);
    ASSERT_EQ(difference(*rig.window.pict(), full), Rect{}) << "the back buffer";
    const Rect shown = difference(rig.screen.image(), full);
    if (shown == Rect{}) return;
    ++marked;
    ASSERT_TRUE(rig.window.lossMark().has_value()) << "a difference with no mark up";
    EXPECT_EQ(rig.window.lossMark()->why, Loss::kBomb);
    EXPECT_EQ(rig.window.lossMark()->cell_x, 3);
    EXPECT_EQ(rig.window.lossMark()->cell_y, 14);
    EXPECT_TRUE(inside(shown, lossMarkArea(*rig.window.lossMark())));
  };
  rig.window.open();
  for (std::size_t step = 0; step < keys.size(); ++step) {
    rig.loop.runFor(400);
    seen.push_back(stateOf(rig.window.game()));
  }
  EXPECT_EQ(seen, expected);
  EXPECT_GE(marked, 2 * kLossMarkTicks - 2) << "both losses marked for their ticks";
  // Once the mark's ticks are over the screen holds the level itself.
  rig.loop.runFor(1000);
  EXPECT_FALSE(rig.window.lossMark().has_value());
  EXPECT_EQ(difference(rig.screen.image(), *rig.window.pict()), Rect{});
}

}  // namespace
}  // namespace dv
