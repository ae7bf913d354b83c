// The game program on a Wayland compositor (a private weston): a recording plays to the
// level's end on the letterboxed picture, the error dialog shows above the game and answers
// the keyboard, a lost compositor ends the game, and a compositor without a
// seat or without an answer never keeps it waiting or crashes it. The X-only pieces (the X
// error handlers, the X owner of the dialog) stay out of the way there.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "game_runner.hpp"
#include "support/temp_folder.hpp"
#include "support/x_server.hpp"
#include "weston.hpp"

namespace dv {
namespace {

using namespace std::chrono_literals;
using test::GameFolder;
using test::ownLines;
using test::run;
using test::startGame;
using test::waitFor;
using test::Weston;
using SteadyClock = std::chrono::steady_clock;

// The game sees only the compositor: no X display, the Wayland driver by name.
const std::vector<std::string> kDrop = {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET",
                                        "SDL_VIDEODRIVER", "XDG_RUNTIME_DIR"};

// The face colour of the error dialog (no picture of a level has it).
constexpr std::uint32_t kDialogFace = 0xD4D0C8;

#define REQUIRE_WESTON(w) \
  if (!(w).ready()) GTEST_SKIP() << "weston cannot run here: " << (w).log()

// The compositor's output as the X screen shows it: how many pixels of `colour`, and whether
// the columns left and right of the centred 4:3 picture are black.
struct Output {
  int coloured = 0;
  bool bars_black = true;
  bool picture_lit = false;
};

Output look(const Weston& w, std::uint32_t colour) {
  int width = 0, height = 0;
  const auto px = w.xClient()->screenshot(width, height);
  Output out;
  const int bar = (width - height * 4 / 3) / 2;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = px[std::size_t(y) * width + x];
      out.coloured += p == colour;
      if (x < bar || x >= width - bar) {
        out.bars_black &= p == 0;
      } else {
        out.picture_lit |= p != 0;
      }
    }
  }
  return out;
}

// Polls `pred` every 50 ms for up to `limit`.
template <class Pred>
bool within(std::chrono::milliseconds limit, Pred pred) {
  const auto t0 = SteadyClock::now();
  while (SteadyClock::now() - t0 < limit) {
    if (pred()) return true;
    std::this_thread::sleep_for(50ms);
  }
  return pred();
}

TEST(WaylandGame, ARecordingPlaysToTheLevelsEndOnTheLetterboxedPicture) {
  Weston w(Weston::Seat::OfX);
  REQUIRE_WESTON(w);
  GameFolder g;
  test::TempFolder elsewhere;
  std::filesystem::copy_file(DV_PLAYTEST_FIXTURES "/winnable.trk", elsewhere.file("t.trk"));
  const std::string recording = run(std::string("'") + DV_SOLVE_PROGRAM + "' '" +
                                    elsewhere.file("t.trk") + "' --time 20 2>/dev/null");
  std::size_t steps = 0;
  for (char c : recording) steps += c != '\n';
  ASSERT_GE(steps, 10u) << recording;
  elsewhere.write("whole.win", recording);
  const auto started = SteadyClock::now();
  const pid_t pid =
      startGame(g.dir.file("DEEP_VEIN"), kDrop, w.clientEnv(), g.dir.file("stderr"),
                {"--play", elsewhere.file("t.trk"), "--replay", elsewhere.file("whole.win")});
  ASSERT_GT(pid, 0);
  // 640x480 on a 1280x720 output: 960x720 in the middle, black bars beside it.
  Output shown;
  EXPECT_TRUE(within(60s,
                     [&] {
                       shown = look(w, 0);
                       return shown.picture_lit && shown.bars_black;
                     }))
      << "lit " << shown.picture_lit << ", bars black " << shown.bars_black << "; "
      << g.dir.read("stderr");
  const int status = waitFor(pid, 400ms * steps * 2 + 60s);
  const auto took = SteadyClock::now() - started;
  ASSERT_NE(status, -1) << "the recording did not finish the level: " << g.dir.read("stderr");
  ASSERT_TRUE(WIFEXITED(status)) << "signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0) << g.dir.read("stderr");
  EXPECT_GE(took, 400ms * steps - 400ms);
  // Nothing of the X pieces (refused requests, a lost X display) or any failure was said.
  EXPECT_EQ(ownLines(g.dir.read("stderr")), "");
  EXPECT_FALSE(g.dir.exists("errors.log")) << g.dir.read("errors.log");
}

// Without music.mid the level opens with the error dialog; Enter on the compositor's
// keyboard answers it ("Продолжить" has the focus) and the game plays on.
TEST(WaylandGame, TheErrorDialogShowsAboveTheGameAndAnswersTheKeyboard) {
  Weston w(Weston::Seat::OfX);
  REQUIRE_WESTON(w);
  GameFolder g(false);
  test::TempFolder elsewhere;
  std::filesystem::copy_file(DV_PLAYTEST_FIXTURES "/winnable.trk", elsewhere.file("t.trk"));
  const pid_t pid = startGame(g.dir.file("DEEP_VEIN"), kDrop, w.clientEnv(), g.dir.file("stderr"),
                              {"--play", elsewhere.file("t.trk")});
  ASSERT_GT(pid, 0);
  // The dialog's face covers most of its 472x233 pixels, drawn over the lit level.
  Output shown;
  EXPECT_TRUE(within(60s,
                     [&] {
                       shown = look(w, kDialogFace);
                       return shown.coloured > 472 * 233 / 2 && shown.picture_lit;
                     }))
      << shown.coloured << " face pixels; " << g.dir.read("stderr");
  EXPECT_NE(g.dir.read("errors.log").find("-2147024894"), std::string::npos);

  run("DISPLAY=" + w.x()->display() + " xdotool key Return");
  EXPECT_TRUE(within(30s,
                     [&] {
                       shown = look(w, kDialogFace);
                       return shown.coloured == 0 && shown.picture_lit;
                     }))
      << shown.coloured << " face pixels";
  int status = 0;
  EXPECT_EQ(waitpid(pid, &status, WNOHANG), 0) << "the game ended: " << g.dir.read("stderr");
  EXPECT_EQ(ownLines(g.dir.read("stderr")), "");
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
}

TEST(WaylandGame, ALostCompositorEndsIt) {
  Weston w(Weston::Seat::OfX);
  REQUIRE_WESTON(w);
  GameFolder g;
  const pid_t pid = startGame(g.dir.file("DEEP_VEIN"), kDrop, w.clientEnv(), g.dir.file("stderr"));
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(within(60s, [&] { return look(w, 0).picture_lit; })) << g.dir.read("stderr");
  w.stop(SIGKILL);
  // Told apart from a hang; the deadline is for a machine busy with other work.
  const int status = waitFor(pid, 20s);
  ASSERT_NE(status, -1) << "still running after its compositor went";
  ASSERT_TRUE(WIFEXITED(status)) << "signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(ownLines(g.dir.read("stderr")), "DEEP_VEIN: the display connection was lost\n");
}

// A display that cannot be played on ends the game with a reason, never with a crash and
// never after an endless wait.
TEST(WaylandGame, ADisplayThatCannotBePlayedOnEndsItWithAReason) {
  struct Case {
    const char* name;
    Weston::Seat seat;
    bool stopped;  // the compositor accepts connections but never answers
    std::string says;
  };
  const std::vector<Case> cases = {
      {"no seat", Weston::Seat::Absent, false,
       "DEEP_VEIN: SDL video (wayland): the Wayland compositor offers no seat (no keyboard or "
       "pointer)\n"},
      {"no answer", Weston::Seat::OfX, true,
       "DEEP_VEIN: SDL video (wayland): the Wayland compositor does not answer\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Weston w(c.seat);
    REQUIRE_WESTON(w);
    if (c.stopped) w.signal(SIGSTOP);
    GameFolder g;
    const pid_t pid =
        startGame(g.dir.file("DEEP_VEIN"), kDrop, w.clientEnv(), g.dir.file("stderr"));
    ASSERT_GT(pid, 0);
    const int status = waitFor(pid, 60s);
    ASSERT_NE(status, -1) << "still running after 60 s";
    ASSERT_TRUE(WIFEXITED(status)) << "signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(ownLines(g.dir.read("stderr")), c.says);
  }
}

}  // namespace
}  // namespace dv
