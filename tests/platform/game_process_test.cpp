// The game program itself, as a process: without a display it says so and ends; when its X
// server goes away it ends; on a real X server it loads no OpenGL library.
// A test-play (--play, --replay) ends on Esc or when its level is done, and writes no
// progress. In a window (--window) the display keeps its mode until Alt+Enter.
// It speaks the locale's language: English from its catalogue, Russian as written in C.
// From the menu, the level screen's second page starts level 10, and its third page plays a
// level of the player's own folder and comes back there.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "game_runner.hpp"
#include "support/temp_folder.hpp"
#include "support/x_server.hpp"

namespace dv {
namespace {

using namespace std::chrono_literals;
using test::GameFolder;
using test::ownLines;
using test::run;
using test::startGame;
using test::waitFor;
using SteadyClock = std::chrono::steady_clock;

// How long a test waits for what the game does at once, on a machine busy with other work
// (its waits end as soon as the game has done it). What must come "at once" (a signal or a
// lost display ending it) is told apart from a hang or the display's own 30 s limit.
constexpr auto kPatience = 20s;

// Waits up to 60 s for the game's full-screen window on `server`.
bool waitForWindow(const test::XServer& server) {
  test::XClient x(server.display());
  const auto t0 = SteadyClock::now();
  while (!x.findViewable(640, 480) && SteadyClock::now() - t0 < 60s)
    std::this_thread::sleep_for(10ms);
  return x.findViewable(640, 480) != 0;
}

// Waits up to 60 s for the screen of `server` to show something besides black: the game's
// first picture.
bool waitForPicture(const test::XServer& server) {
  test::XClient x(server.display());
  for (const auto t0 = SteadyClock::now(); SteadyClock::now() - t0 < 60s;) {
    int w = 0, h = 0;
    const std::vector<std::uint32_t> shot = x.screenshot(w, h);
    if (std::any_of(shot.begin(), shot.end(), [](std::uint32_t p) { return p != 0; })) return true;
    std::this_thread::sleep_for(50ms);
  }
  return false;
}

TEST(GameProcess, WithoutADisplayItSaysSoAndEnds) {
  GameFolder g;
  test::TempFolder runtime;  // no display sockets in it
  const pid_t pid = startGame(g.dir.file("DEEP_VEIN"),
                              {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XDG_RUNTIME_DIR"},
                              {"XDG_RUNTIME_DIR=" + runtime.path()}, g.dir.file("stderr"));
  ASSERT_GT(pid, 0);
  const int status = waitFor(pid, kPatience);
  ASSERT_NE(status, -1) << "still running without a display";
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 0);
  EXPECT_NE(g.dir.read("stderr").find("no display: set DISPLAY or WAYLAND_DISPLAY\n"),
            std::string::npos)
      << g.dir.read("stderr");
}

TEST(GameProcess, TheStandInDriversRunOnlyWhenAskedForByName) {
  GameFolder g;
  const pid_t pid = startGame(g.dir.file("DEEP_VEIN"), {"DISPLAY", "WAYLAND_DISPLAY"},
                              {"SDL_VIDEODRIVER=offscreen"}, g.dir.file("stderr"));
  ASSERT_GT(pid, 0);
  // Asked for by name, the offscreen driver runs the game (it keeps running).
  EXPECT_EQ(waitFor(pid, 1500ms), -1) << g.dir.read("stderr");
  EXPECT_EQ(g.dir.read("stderr").find("no display"), std::string::npos);
}

TEST(GameProcess, OnXItLoadsNoOpenGLAndALostDisplayEndsIt) {
  GameFolder g;
  test::XServer server;
  const pid_t pid = startGame(g.dir.file("DEEP_VEIN"), {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER"},
                              {"DISPLAY=" + server.display()}, g.dir.file("stderr"));
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(waitForWindow(server)) << g.dir.read("stderr");
  ASSERT_TRUE(waitForPicture(server)) << g.dir.read("stderr");  // the level plays
  const auto gl = test::glMappings(pid);
  EXPECT_TRUE(gl.empty()) << gl.front();

  server.stop(SIGKILL);
  const int status = waitFor(pid, kPatience);
  ASSERT_NE(status, -1) << "still running after its display went";
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 0);
}

void rootSize(const test::XServer& server, int& w, int& h) {
  test::XClient x(server.display());
  XWindowAttributes a;
  XGetWindowAttributes(x.get(), x.root(), &a);
  w = a.width;
  h = a.height;
}

// Waits up to 30 s for the root window of `server` to be w × h; whether it got there.
bool rootBecomes(const test::XServer& server, int w, int h) {
  const auto t0 = SteadyClock::now();
  int rw = 0, rh = 0;
  for (;;) {
    rootSize(server, rw, rh);
    if ((rw == w && rh == h) || SteadyClock::now() - t0 > 30s) return rw == w && rh == h;
    std::this_thread::sleep_for(20ms);
  }
}

const std::vector<std::string> kNoDisplay = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};

TEST(GameProcess, TestPlayWithBadArgumentsSaysWhyAndEndsWithStatus2BeforeAnyWindow) {
  GameFolder g;
  g.dir.write("bad.win", "RR?");
  const std::string track = g.dir.file("level1.trk");
  struct Case {
    std::vector<std::string> args;
    std::string says;
  };
  const std::vector<Case> cases = {
      {{"--play"}, "--play needs a file name"},
      {{"--play", g.dir.file("gone.trk")}, "cannot read the track"},
      {{"--play", g.dir.path()}, "not a regular file"},
      {{"--play", track, "--replay", g.dir.file("gone.win")}, "cannot read the recording"},
      {{"--play", track, "--replay", g.dir.file("bad.win")}, "input character 3"},
      {{"--replay", g.dir.file("bad.win")}, "--replay needs --play"},
      {{"level1.trk"}, "unexpected argument level1.trk"},
      // An option without its value is a usage error wherever --help stands.
      {{"--play", "--help"}, "--play needs a file name"},
      {{"--help", "--play"}, "--play needs a file name"},
      {{"--play", track, "--log-folder", "--version"}, "--log-folder needs a folder name"},
      {{"--play", track, "--log-folder", g.dir.file("gone")}, "does not exist"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    // No display at all: a run that got as far as a window would end with "no display".
    const pid_t pid =
        startGame(g.dir.file("DEEP_VEIN"), kNoDisplay, {}, g.dir.file("stderr"), c.args);
    ASSERT_GT(pid, 0);
    const int status = waitFor(pid, kPatience);
    ASSERT_TRUE(status != -1 && WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    const std::string err = g.dir.read("stderr");
    EXPECT_NE(err.find("DEEP_VEIN: "), std::string::npos);
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
    EXPECT_EQ(err.find("no display"), std::string::npos) << err;
  }
  EXPECT_FALSE(g.dir.exists("packverify"));
}

TEST(GameProcess, TestPlayEndsOnEscWithTheDisplayRestoredAndProgressUntouched) {
  GameFolder g;
  g.dir.write("packverify", " 3 \r\n");
  test::TempFolder elsewhere;
  std::filesystem::copy_file(DV_PLAYTEST_FIXTURES "/winnable.trk", elsewhere.file("t.trk"));
  test::XServer server("800x600x24");
  // A client held for the whole test: the server resets (forgetting added modes) whenever
  // its last client leaves.
  test::XClient keep(server.display());
  // Give the display a 640x480 mode besides its own, so that the switch and the way back show.
  const std::string xrandr = "DISPLAY=" + server.display() + " xrandr ";
  run(xrandr + "--newmode dv640 25.175 640 656 752 800 480 490 492 525 2>&1");
  run(xrandr + "--addmode screen dv640 2>&1");
  ASSERT_NE(run(xrandr).find("dv640"), std::string::npos) << run(xrandr + "2>&1");
  const pid_t pid = startGame(g.dir.file("DEEP_VEIN"), {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER"},
                              {"DISPLAY=" + server.display()}, g.dir.file("stderr"),
                              {"--play", elsewhere.file("t.trk")});
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(waitForWindow(server)) << g.dir.read("stderr");
  EXPECT_TRUE(rootBecomes(server, 640, 480)) << "full screen switches the display";
  ASSERT_TRUE(waitForPicture(server)) << g.dir.read("stderr");  // the level plays
  int w = 0, h = 0;
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, WNOHANG), 0) << "ended before Esc";
  run("DISPLAY=" + server.display() + " xdotool key Escape");
  status = waitFor(pid, kPatience);
  ASSERT_NE(status, -1) << "still running after Esc";
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  rootSize(server, w, h);
  EXPECT_EQ(w, 800);
  EXPECT_EQ(h, 600);
  EXPECT_EQ(g.dir.read("packverify"), " 3 \r\n");
  EXPECT_FALSE(elsewhere.exists("packverify"));
  EXPECT_FALSE(g.dir.exists("errors.log")) << g.dir.read("errors.log");
}

TEST(GameProcess, InAWindowTheDisplayKeepsItsModeAndAltEnterSwitchesItAndBack) {
  GameFolder g;
  test::TempFolder elsewhere;
  std::filesystem::copy_file(DV_PLAYTEST_FIXTURES "/winnable.trk", elsewhere.file("t.trk"));
  test::XServer server("800x600x24");
  test::XClient keep(server.display());  // the server forgets added modes when no client is left
  const std::string xrandr = "DISPLAY=" + server.display() + " xrandr ";
  run(xrandr + "--newmode dv640 25.175 640 656 752 800 480 490 492 525 2>&1");
  run(xrandr + "--addmode screen dv640 2>&1");
  ASSERT_NE(run(xrandr).find("dv640"), std::string::npos) << run(xrandr + "2>&1");
  const pid_t pid = startGame(g.dir.file("DEEP_VEIN"), {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER"},
                              {"DISPLAY=" + server.display()}, g.dir.file("stderr"),
                              {"--window", "--play", elsewhere.file("t.trk")});
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(waitForWindow(server)) << g.dir.read("stderr");
  ASSERT_TRUE(waitForPicture(server)) << g.dir.read("stderr");  // the level plays
  int w = 0, h = 0;
  rootSize(server, w, h);
  EXPECT_EQ(w, 800);
  EXPECT_EQ(h, 600);
  const std::string key = "DISPLAY=" + server.display() + " xdotool key ";
  run(key + "alt+Return");
  EXPECT_TRUE(rootBecomes(server, 640, 480)) << "full screen switches the display";
  run(key + "alt+Return");
  EXPECT_TRUE(rootBecomes(server, 800, 600)) << "the window gives the display its mode back";
  run(key + "Escape");
  const int status = waitFor(pid, kPatience);
  ASSERT_NE(status, -1) << "still running after Esc";
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  rootSize(server, w, h);
  EXPECT_EQ(w, 800);
  EXPECT_EQ(h, 600);
  EXPECT_FALSE(g.dir.exists("errors.log")) << g.dir.read("errors.log");
}

// The display of a test with a 640x480 mode besides its own 800x600, so that the switch and
// the way back show. A client is held for the whole test: the server resets (forgetting added
// modes) whenever its last client leaves.
struct SwitchableDisplay {
  test::XServer server{"800x600x24"};
  test::XClient keep{server.display()};
  SwitchableDisplay() {
    const std::string xrandr = "DISPLAY=" + server.display() + " xrandr ";
    run(xrandr + "--newmode dv640 25.175 640 656 752 800 480 490 492 525 2>&1");
    run(xrandr + "--addmode screen dv640 2>&1");
  }
};

// Closing the terminal (SIGHUP), SIGQUIT, SIGTERM and SIGINT all end the game the orderly way:
// at once, with status 0 and the display back at its own size.
TEST(GameProcess, TerminationSignalsEndItWithTheDisplayRestored) {
  GameFolder g;
  test::TempFolder elsewhere;
  std::filesystem::copy_file(DV_PLAYTEST_FIXTURES "/winnable.trk", elsewhere.file("t.trk"));
  SwitchableDisplay d;
  for (const int sig : {SIGHUP, SIGQUIT, SIGTERM, SIGINT}) {
    SCOPED_TRACE(strsignal(sig));
    const pid_t pid = startGame(g.dir.file("DEEP_VEIN"), {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER"},
                                {"DISPLAY=" + d.server.display()}, g.dir.file("stderr"),
                                {"--play", elsewhere.file("t.trk")});
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(waitForWindow(d.server)) << g.dir.read("stderr");
    ASSERT_TRUE(rootBecomes(d.server, 640, 480)) << "the display was not switched";
    kill(pid, sig);
    // A signal that is not handled hangs for good.
    const int status = waitFor(pid, kPatience);
    ASSERT_NE(status, -1) << "still running after the signal";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << (WIFSIGNALED(status) ? "ended by the signal itself" : "another exit status");
    int w = 0, h = 0;
    rootSize(d.server, w, h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
  }
}

// An installed copy whose per-user folder cannot be made: the warning stands in the game's own
// dialog, readable (the dialog's face, anti-aliased, wrapped to a box narrower than the
// screen), and SIGTERM still ends the program while it waits for OK. Nothing is written into
// the read-only folder.
TEST(GameProcess, TheReadOnlyWarningIsTheGamesOwnWrappedDialogAndSigtermStillEndsIt) {
  test::TempFolder prefix;
  std::filesystem::create_directories(prefix.file("games"));
  std::filesystem::create_directories(prefix.file("share/deep-vein"));
  std::filesystem::copy_file(DV_GAME_PROGRAM, prefix.file("games/DEEP_VEIN"));
  std::filesystem::copy_file(DV_SHIPPED_LEVEL, prefix.file("share/deep-vein/level1.trk"));
  std::filesystem::copy_file(DV_MUSIC_DIR "/menu.mid", prefix.file("share/deep-vein/menu.mid"));
  prefix.write("not-a-folder", "");
  test::XServer server("1024x768x24");
  const pid_t pid = startGame(
      prefix.file("games/DEEP_VEIN"), {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XDG_DATA_HOME"},
      {"DISPLAY=" + server.display(), "XDG_DATA_HOME=" + prefix.file("not-a-folder/data")},
      prefix.file("stderr"));
  ASSERT_GT(pid, 0);
  test::XClient x(server.display());
  ::Window dialog = 0;
  for (const auto t0 = SteadyClock::now(); !dialog && SteadyClock::now() - t0 < 60s;) {
    std::this_thread::sleep_for(50ms);
    dialog = x.findViewable(200, 100);
  }
  ASSERT_NE(dialog, 0u) << prefix.read("stderr");
  XWindowAttributes a;
  ASSERT_TRUE(XGetWindowAttributes(x.get(), dialog, &a));
  EXPECT_LT(a.width, 1024);
  int ax = 0, ay = 0;
  ::Window child;
  XTranslateCoordinates(x.get(), dialog, x.root(), 0, 0, &ax, &ay, &child);
  int sw = 0, sh = 0;
  // Dark text on several lines; anti-aliased edges (X core fonts draw none). Looked at until
  // the dialog is painted so (it may be mapped before it is).
  int text_rows = 0, shades = 0;
  for (const auto t0 = SteadyClock::now(); SteadyClock::now() - t0 < 30s;) {
    const std::vector<std::uint32_t> shot = x.screenshot(sw, sh);
    text_rows = 0;
    shades = 0;
    bool in_text = false;
    for (int y = ay; y < ay + a.height && y < sh; ++y) {
      bool dark = false;
      for (int x0 = ax; x0 < ax + a.width && x0 < sw; ++x0) {
        const std::uint32_t p = shot[std::size_t(y) * sw + x0];
        const int g = int(p & 0xFF);
        dark |= g < 64;
        shades += g > 64 && g < 160 && ((p >> 16) & 0xFF) == (p & 0xFF);
      }
      if (dark && !in_text) ++text_rows;
      in_text = dark;
    }
    if (text_rows >= 4 && shades > 100) break;
    std::this_thread::sleep_for(100ms);
  }
  EXPECT_GE(ax, 0);
  EXPECT_LE(ax + a.width, sw);
  EXPECT_GE(text_rows, 4) << "the warning is not wrapped";
  EXPECT_GT(shades, 100) << "no anti-aliased text";
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, WNOHANG), 0) << prefix.read("stderr");
  kill(pid, SIGTERM);
  status = waitFor(pid, kPatience);
  ASSERT_NE(status, -1) << "still waiting for OK after SIGTERM";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_NE(prefix.read("stderr").find(prefix.file("share/deep-vein")), std::string::npos)
      << prefix.read("stderr");
  EXPECT_FALSE(prefix.exists("share/deep-vein/packverify"));
}

// The solver's recording of the fixture, played on the game's step timer, finishes the level
// and so ends the program; the same recording cut short leaves the game running.
TEST(GameProcess, TestPlayOfASolverRecordingCompletesTheLevel) {
  GameFolder g;
  test::TempFolder elsewhere;
  std::filesystem::copy_file(DV_PLAYTEST_FIXTURES "/winnable.trk", elsewhere.file("t.trk"));
  const std::string recording = run(std::string("'") + DV_SOLVE_PROGRAM + "' '" +
                                    elsewhere.file("t.trk") + "' --time 20 2>/dev/null");
  std::string keys;
  for (char c : recording)
    if (c != '\n') keys += c;
  ASSERT_GE(keys.size(), 10u) << recording;
  const auto step_time = 400ms * keys.size();
  elsewhere.write("whole.win", recording);
  elsewhere.write("half.win", keys.substr(0, keys.size() / 2));
  test::XServer server;
  const std::vector<std::string> env_drop = {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
  const std::vector<std::string> env_add = {"DISPLAY=" + server.display()};

  const pid_t whole =
      startGame(g.dir.file("DEEP_VEIN"), env_drop, env_add, g.dir.file("stderr"),
                {"--play", elsewhere.file("t.trk"), "--replay", elsewhere.file("whole.win")});
  ASSERT_GT(whole, 0);
  std::chrono::milliseconds took{};
  const int status = waitFor(whole, step_time * 2 + 60s, &took);
  ASSERT_NE(status, -1) << "the recording did not finish the level";
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_GE(took, step_time - 400ms);  // one step every 400 ms, not faster
  EXPECT_FALSE(g.dir.exists("packverify"));

  const pid_t half =
      startGame(g.dir.file("DEEP_VEIN"), env_drop, env_add, g.dir.file("stderr"),
                {"--play", elsewhere.file("t.trk"), "--replay", elsewhere.file("half.win")});
  ASSERT_GT(half, 0);
  EXPECT_EQ(waitFor(half, step_time + 1s), -1) << "ended without finishing";
}

// No audio device and no sound font: the game plays as ever, silently, and says so in one
// line on stderr; nothing goes to the error path.
TEST(GameProcess, WithNoAudioDeviceAndNoSoundFontItPlaysSilentlyAndSaysSoOnce) {
  GameFolder g;
  test::TempFolder elsewhere;
  std::filesystem::copy_file(DV_PLAYTEST_FIXTURES "/winnable.trk", elsewhere.file("t.trk"));
  test::XServer server;
  const pid_t pid =
      startGame(g.dir.file("DEEP_VEIN"), {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER"},
                {"DISPLAY=" + server.display(), "SDL_AUDIODRIVER=no-such-driver",
                 "DV_SOUNDFONT=" + g.dir.file("none.sf2")},
                g.dir.file("stderr"), {"--play", elsewhere.file("t.trk")});
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(waitForWindow(server)) << g.dir.read("stderr");
  ASSERT_TRUE(waitForPicture(server)) << g.dir.read("stderr");  // the level plays
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, WNOHANG), 0) << g.dir.read("stderr");
  run("DISPLAY=" + server.display() + " xdotool key Escape");
  status = waitFor(pid, kPatience);
  ASSERT_NE(status, -1) << "still running after Esc";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const std::string err = g.dir.read("stderr");
  const auto first = err.find("sound:");
  ASSERT_NE(first, std::string::npos) << err;
  EXPECT_EQ(err.find("sound:", first + 1), std::string::npos) << err;
  EXPECT_NE(err.find("silent (no audio device"), std::string::npos) << err;
  EXPECT_FALSE(g.dir.exists("errors.log")) << g.dir.read("errors.log");
}

// With no sound card, ALSA (which SDL tries) has much to say about the missing card; none of
// it reaches stderr, only the game's own line.
TEST(GameProcess, WithNoSoundCardOnlyTheGamesOwnLineReachesStderr) {
  GameFolder g;
  test::TempFolder elsewhere;
  std::filesystem::copy_file(DV_PLAYTEST_FIXTURES "/winnable.trk", elsewhere.file("t.trk"));
  test::XServer server;
  const pid_t pid = startGame(
      g.dir.file("DEEP_VEIN"), {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER"},
      {"DISPLAY=" + server.display(), "SDL_AUDIODRIVER=alsa", "ALSA_CARD=dv-no-such-card"},
      g.dir.file("stderr"), {"--play", elsewhere.file("t.trk")});
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(waitForWindow(server)) << g.dir.read("stderr");
  run("DISPLAY=" + server.display() + " xdotool key Escape");
  const int status = waitFor(pid, kPatience);
  ASSERT_NE(status, -1) << "still running after Esc";
  const std::string err = g.dir.read("stderr");
  if (err.find("silent (no audio device") == std::string::npos)
    GTEST_SKIP() << "ALSA opened a device here: " << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_EQ(err.rfind("sound: silent (no audio device", 0), 0u) << err;
}

// Without music.mid beside the game the level opens with the error dialog, whose report
// names the file with the media player's number; the game goes on running.
TEST(GameProcess, AMissingMusicMidTakesTheErrorPathWithItsNumberAndTheFileName) {
  GameFolder g(false);
  test::TempFolder elsewhere;
  std::filesystem::copy_file(DV_PLAYTEST_FIXTURES "/winnable.trk", elsewhere.file("t.trk"));
  test::XServer server;
  const pid_t pid = startGame(g.dir.file("DEEP_VEIN"), {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER"},
                              {"DISPLAY=" + server.display()}, g.dir.file("stderr"),
                              {"--play", elsewhere.file("t.trk")});
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(waitForWindow(server)) << g.dir.read("stderr");
  for (int i = 0; i < 600 && !g.dir.exists("errors.log"); ++i) std::this_thread::sleep_for(100ms);
  const std::string log = g.dir.exists("errors.log") ? g.dir.read("errors.log") : "";
  EXPECT_NE(log.find("-2147024894"), std::string::npos) << log;
  EXPECT_NE(log.find(g.dir.file("music.mid")), std::string::npos) << log;
  int status = 0;
  EXPECT_EQ(waitpid(pid, &status, WNOHANG), 0) << "the game ended";
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
}

// An X server that accepts the connection and never answers: the display's first picture
// has 30 s to come.
TEST(GameProcess, AnXServerThatNeverAnswersEndsItAfterTheLimit) {
  GameFolder g;
  test::XServer server;
  kill(server.pid(), SIGSTOP);
  const pid_t pid = startGame(g.dir.file("DEEP_VEIN"), {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER"},
                              {"DISPLAY=" + server.display()}, g.dir.file("stderr"));
  ASSERT_GT(pid, 0);
  std::chrono::milliseconds took{};
  const int status = waitFor(pid, 90s, &took);
  kill(server.pid(), SIGCONT);
  ASSERT_NE(status, -1) << "still running after 90 s";
  ASSERT_TRUE(WIFEXITED(status)) << "signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_GE(took, 29s);
  EXPECT_EQ(ownLines(g.dir.read("stderr")), "DEEP_VEIN: the display did not answer in 30 s\n");
}

}  // namespace
}  // namespace dv

namespace dv {
namespace {

// The game in a locale: its --help, and a broken track's failure as errors.log records it
// (the sentence the dialog shows), from a portable copy whose catalogues lie in locale/.
TEST(GameProcess, TheLevelScreensSecondPageStartsLevel10) {
  GameFolder g;
  for (int k = 2; k <= 9; ++k)
    std::filesystem::copy_file(DV_SHIPPED_LEVEL, g.dir.file("level" + std::to_string(k) + ".trk"));
  // Level 10 is a broken track: the error report naming it shows that it was started.
  g.dir.write("level10.trk", "broken\n");
  g.dir.write("packverify", "10\r\n");
  test::XServer server;
  const pid_t pid = startGame(g.dir.file("DEEP_VEIN"), {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER"},
                              {"DISPLAY=" + server.display()}, g.dir.file("stderr"), {"--window"});
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(waitForWindow(server)) << g.dir.read("stderr");
  // Enter shortens the intro and opens "Новая игра"; on the level screen Right shows the
  // second page and 1 starts its first level. Elsewhere these keys change nothing.
  const auto t0 = SteadyClock::now();
  auto started = [&] {
    return g.dir.exists("errors.log") &&
           g.dir.read("errors.log").find("level10.trk") != std::string::npos;
  };
  while (!started() && SteadyClock::now() - t0 < 60s) {
    run("DISPLAY=" + server.display() + " xdotool key Return key Right key 1");
    std::this_thread::sleep_for(200ms);
  }
  EXPECT_TRUE(started()) << (g.dir.exists("errors.log") ? g.dir.read("errors.log")
                                                        : "no errors.log");
  EXPECT_EQ(g.dir.read("packverify"), "10\r\n");  // level 10 was already reached
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
}

// How many pixels of two screenshots of the same size differ.
std::size_t differing(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
  return n;
}

TEST(GameProcess, AnOwnLevelIsPlayedFromTheThirdPageAndEscComesBackThere) {
  GameFolder g;
  g.dir.write("packverify", "1\r\n");
  const std::string own = g.dir.file("data/deep-vein/levels");
  test::XServer server;
  const pid_t pid = startGame(g.dir.file("DEEP_VEIN"),
                              {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XDG_DATA_HOME", "HOME"},
                              {"DISPLAY=" + server.display(), "XDG_DATA_HOME=" + g.dir.file("data"),
                               "HOME=" + g.dir.path()},
                              g.dir.file("stderr"), {"--window"});
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(waitForWindow(server)) << g.dir.read("stderr");
  const std::string keys = "DISPLAY=" + server.display() + " xdotool key ";
  // Enter shortens the intro and opens "Новая игра"; on the level screen Right twice shows
  // the third page, which makes the own levels folder. There, with no level, these keys change
  // nothing.
  auto t0 = SteadyClock::now();
  while (!std::filesystem::exists(own) && SteadyClock::now() - t0 < 60s) {
    run(keys + "Return key Right key Right");
    std::this_thread::sleep_for(300ms);
  }
  ASSERT_TRUE(std::filesystem::is_directory(own)) << g.dir.read("stderr");

  // A level put in the folder is listed, highlighted, once the page is shown again.
  std::filesystem::copy_file(DV_SHIPPED_LEVEL, own + "/mine.trk");
  run(keys + "Left key Right");
  test::XClient x(server.display());
  int w = 0, h = 0;
  auto page = x.screenshot(w, h);
  auto highlighted = [&](const std::vector<std::uint32_t>& shot) {
    int yellow = 0;  // in the list's first row
    for (int y = 102; y < 128; ++y)
      for (int xx = 150; xx < 490; ++xx) yellow += shot[std::size_t(y) * w + xx] == 0xFFFF00u;
    return yellow > 0;
  };
  for (t0 = SteadyClock::now(); !highlighted(page) && SteadyClock::now() - t0 < 60s;) {
    std::this_thread::sleep_for(100ms);
    page = x.screenshot(w, h);
  }
  ASSERT_TRUE(highlighted(page));
  ASSERT_EQ(w, 640);

  // Enter plays it: the level fills the picture, and no error is reported.
  run(keys + "Return");
  auto shot = x.screenshot(w, h);
  for (t0 = SteadyClock::now();
       differing(shot, page) < page.size() / 3 && SteadyClock::now() - t0 < 60s;) {
    std::this_thread::sleep_for(100ms);
    shot = x.screenshot(w, h);
  }
  EXPECT_GE(differing(shot, page), page.size() / 3);
  EXPECT_FALSE(g.dir.exists("errors.log")) << g.dir.read("errors.log");

  // Esc comes back to the same page, pixel for pixel; no progress was recorded.
  run(keys + "Escape");
  for (t0 = SteadyClock::now(); differing(shot, page) != 0 && SteadyClock::now() - t0 < 60s;) {
    std::this_thread::sleep_for(100ms);
    shot = x.screenshot(w, h);
  }
  EXPECT_EQ(differing(shot, page), 0u);
  EXPECT_EQ(g.dir.read("packverify"), "1\r\n");
  EXPECT_FALSE(std::filesystem::exists(own + "/packverify"));
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
}

TEST(GameProcess, SpeaksTheLanguageOfTheLocale) {
  struct Case {
    const char* lang;
    const char* usage;  // a line of --help
    const char* failure;
  };
  const Case cases[] = {
      {"LANG=en_US.UTF-8", "DEEP VEIN, a mine arcade game.",
       "line 2: the file ends before the marker “[season1]”"},
      {"LANG=C", "DEEP VEIN (ГЛУБОКАЯ ЖИЛА), a mine arcade game.",
       "строка 2: конец файла, метка «[season1]» не найдена"},
      {"LANG=ru_RU.UTF-8", "DEEP VEIN (ГЛУБОКАЯ ЖИЛА), a mine arcade game.",
       "строка 2: конец файла, метка «[season1]» не найдена"},
  };
  for (const Case& c : cases) {
    GameFolder g(false);
    std::filesystem::copy(DV_LOCALE_DIR, g.dir.file("locale"),
                          std::filesystem::copy_options::recursive);
    test::TempFolder elsewhere;
    elsewhere.write("broken.trk", "broken\n");
    const std::vector<std::string> drop{"WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "LANGUAGE",
                                        "LC_ALL",          "LC_MESSAGES",     "LANG"};
    const std::string usage = run("env -u LANGUAGE -u LC_ALL -u LC_MESSAGES " +
                                  std::string(c.lang) + " " + g.dir.file("DEEP_VEIN") + " --help");
    EXPECT_NE(usage.find(c.usage), std::string::npos) << c.lang << ": " << usage;
    test::XServer server;
    const pid_t pid =
        startGame(g.dir.file("DEEP_VEIN"), drop, {"DISPLAY=" + server.display(), c.lang},
                  g.dir.file("stderr"), {"--play", elsewhere.file("broken.trk")});
    ASSERT_GT(pid, 0);
    for (int i = 0; i < 600 && !g.dir.exists("errors.log"); ++i) std::this_thread::sleep_for(100ms);
    const std::string log = g.dir.exists("errors.log") ? g.dir.read("errors.log") : "";
    EXPECT_NE(log.find(c.failure), std::string::npos) << c.lang << ": " << log;
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
  }
}

}  // namespace
}  // namespace dv
