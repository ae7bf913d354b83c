// Gamepads on SDL's virtual joystick attached as a game controller, seen through the game's
// own SDL event source: a scripted D-pad walks the player the same steps as the arrow keys,
// and buttons alone go from the intro through the menu to level 1, pause it, restart it and
// leave it. Plugging the pad out lets go of what it held.

#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/pad_keys.hpp"
#include "platform/sdl_clock.hpp"
#include "play/key_codes.hpp"
#include "shell/play_request.hpp"
#include "shell_rig.hpp"

namespace dv {
namespace {

// A game controller that exists only in SDL: buttons set by the test.
class VirtualPad {
 public:
  VirtualPad() {
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "virtual pad";
    index_ = SDL_JoystickAttachVirtualEx(&desc);
    if (index_ >= 0) joystick_ = SDL_JoystickOpen(index_);
  }
  ~VirtualPad() { unplug(); }
  bool attached() const { return joystick_ != nullptr; }
  bool isGameController() const { return SDL_IsGameController(index_) == SDL_TRUE; }
  void set(SDL_GameControllerButton b, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0);
  }
  void setAxis(SDL_GameControllerAxis a, Sint16 value) {
    SDL_JoystickSetVirtualAxis(joystick_, a, value);
  }
  void unplug() {
    if (joystick_) SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
    index_ = -1;
  }

 private:
  int index_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

std::string shippedLevel() {
  std::ifstream in(DV_SHIPPED_LEVEL, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The whole program headless on the virtual clock, its input from SDL's event queue.
struct PadRig {
  SdlSession sdl;
  VirtualClock clock;
  SdlEventSource events;
  test::WatchedScreen screen;
  RecordingScreenModes display{{1920, 1080}, {{640, 480}, {1920, 1080}}};
  ModeSwitch mode_switch{display, false};
  test::TempFolder dir;
  test::RecordingSound sound{dir};
  EventLoop loop{clock, events};
  std::unique_ptr<Program> program;
  int ends = 0;

  // A test-play of `track` when given, else the normal game from its intro.
  explicit PadRig(const std::string& track = "") {
    dir.write("level1.trk", shippedLevel());
    dir.write("menu.mid", "MThd");
    dir.write("music.mid", "MThd");
    PlayRequest play;
    if (!track.empty()) {
      dir.write("play.trk", track);
      play = parsePlayArguments({"--play", dir.file("play.trk")});
    }
    program = std::make_unique<Program>(Platform{.loop = loop,
                                                 .screen = screen,
                                                 .display = mode_switch,
                                                 .music = sound,
                                                 .effects = sound,
                                                 .folder = dir.path(),
                                                 .end_process =
                                                     [this] {
                                                       ++ends;
                                                       program->loop.quit();
                                                     },
                                                 .now = test::fixedTime,
                                                 .play = std::move(play)});
    program->loop.setModalScript([](Window& w) { w.close(); });
    events.setPadContext([this] { return program->windows.padContext(); });
  }
  // Takes in whatever SDL has queued (the pad's events among them) without time passing.
  void pump() {
    events.wait(0);
    loop.dispatchPending();
  }
  void press(VirtualPad& pad, SDL_GameControllerButton b) {
    pad.set(b, true);
    pump();
    pad.set(b, false);
    pump();
  }
  void keyPress(std::int16_t code) {
    InputEvent e;
    e.key_code = code;
    e.kind = InputEvent::Kind::KeyDown;
    loop.deliver(e);
    e.kind = InputEvent::Kind::KeyUp;
    loop.deliver(e);
  }
  GameWindow& game() { return program->windows.game(); }
};

std::string chr(const ChrInfo& c) {
  return std::to_string(c.x) + "," + std::to_string(c.y) + "," + std::to_string(c.tx) + "," +
         std::to_string(c.ty) + "," + std::to_string(c.act) + "," + std::to_string(c.frame) + "," +
         std::to_string(c.dx) + "," + std::to_string(c.dy);
}

// One line per step, as dv_replay prints the state: the player, the guards and hunters, the
// gold and the coal.
std::string traceLine(const Game& g) {
  std::string line = "player " + chr(g.player) + " guards";
  for (int i = 0; i < g.guard_count; ++i) line += " " + chr(g.guards[std::size_t(i)]);
  line += " hunters";
  for (int i = 0; i < g.hunter_count; ++i) line += " " + chr(g.hunters[std::size_t(i)]);
  return line + " gold " + std::to_string(g.gold_got) + " coal " + std::to_string(g.coal_got);
}

// Plays the shipped level step by step, one move per step (L R U D, '.' none), given by the
// D-pad when `by_pad`, else by the arrow keys; the trace of every step.
std::vector<std::string> walk(const std::string& moves, bool by_pad) {
  PadRig rig(shippedLevel());
  VirtualPad pad;
  EXPECT_TRUE(pad.attached()) << SDL_GetError();
  EXPECT_TRUE(pad.isGameController());
  rig.program->start.playMain();
  rig.pump();  // the pad is announced and opened
  std::vector<std::string> trace;
  for (const char c : moves) {
    const auto button = c == 'L'   ? SDL_CONTROLLER_BUTTON_DPAD_LEFT
                        : c == 'R' ? SDL_CONTROLLER_BUTTON_DPAD_RIGHT
                        : c == 'U' ? SDL_CONTROLLER_BUTTON_DPAD_UP
                        : c == 'D' ? SDL_CONTROLLER_BUTTON_DPAD_DOWN
                                   : SDL_CONTROLLER_BUTTON_INVALID;
    const std::int16_t key = c == 'L'   ? kKeyLeft
                             : c == 'R' ? kKeyRight
                             : c == 'U' ? kKeyUp
                             : c == 'D' ? kKeyDown
                                        : 0;
    if (key && by_pad) rig.press(pad, button);
    if (key && !by_pad) rig.keyPress(key);
    rig.loop.runFor(400);
    trace.push_back(traceLine(rig.game().game()));
  }
  return trace;
}

TEST(Gamepad, TheDPadWalksThePlayerTheSameStepsAsTheArrowKeys) {
  const std::string moves = "LLLRRRRRRDDDDRRRRLLLLLLLLLLL..UUUURRRRDDLL.UUUULLLLRRRRRRRR";
  const auto keys = walk(moves, false);
  const auto pad = walk(moves, true);
  ASSERT_EQ(pad.size(), moves.size());
  for (std::size_t i = 0; i < moves.size(); ++i) EXPECT_EQ(pad[i], keys[i]) << "step " << i + 1;
  // The walk went somewhere: the player stood in many places.
  std::set<std::string> places;
  for (const std::string& line : keys) places.insert(line.substr(0, line.find(" guards")));
  EXPECT_GE(places.size(), 20u);
}

TEST(Gamepad, ButtonsAloneGoFromTheIntroToLevelOneAndPauseRestartAndLeaveIt) {
  PadRig rig;
  VirtualPad pad;
  ASSERT_TRUE(pad.attached()) << SDL_GetError();
  rig.program->start.main();
  rig.pump();
  rig.press(pad, SDL_CONTROLLER_BUTTON_A);  // shortens the intro
  rig.loop.runFor(10000);                   // the intro ends, the menu comes in
  Menu& menu = rig.program->windows.menu();
  ASSERT_TRUE(menu.isOpen());
  ASSERT_EQ(menu.MenuStep, Menu::kItems);
  rig.press(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_EQ(menu.MenuSelected, 1);
  rig.press(pad, SDL_CONTROLLER_BUTTON_DPAD_UP);
  EXPECT_EQ(menu.MenuSelected, 0);
  rig.press(pad, SDL_CONTROLLER_BUTTON_START);  // "Новая игра": the level screen
  ASSERT_EQ(menu.MenuStep, Menu::kLevelScreen);
  rig.press(pad, SDL_CONTROLLER_BUTTON_A);  // the furthest level reached: 1
  ASSERT_TRUE(rig.program->windows.hasGame());
  GameWindow& game = rig.game();
  ASSERT_TRUE(game.isOpen());
  EXPECT_EQ(game.game().lvl_num, 1);
  EXPECT_FALSE(menu.isOpen());

  rig.press(pad, SDL_CONTROLLER_BUTTON_START);  // P: paused
  EXPECT_FALSE(game.step()->enabled());
  rig.press(pad, SDL_CONTROLLER_BUTTON_START);
  EXPECT_TRUE(game.step()->enabled());
  const ChrInfo start = game.game().player;
  pad.set(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);  // held for two steps
  rig.pump();
  rig.loop.runFor(800);
  pad.set(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
  rig.pump();
  EXPECT_NE(game.game().player.tx, start.tx);
  rig.press(pad, SDL_CONTROLLER_BUTTON_Y);  // R: the level from its start
  EXPECT_EQ(game.game().player.tx, start.tx);
  EXPECT_EQ(game.game().player.ty, start.ty);

  rig.press(pad, SDL_CONTROLLER_BUTTON_B);  // Esc: back to the level screen
  EXPECT_FALSE(game.isOpen());
  EXPECT_TRUE(menu.isOpen());
  EXPECT_EQ(menu.MenuStep, Menu::kLevelScreen);
  rig.press(pad, SDL_CONTROLLER_BUTTON_BACK);  // Esc: the items
  EXPECT_EQ(menu.MenuStep, Menu::kItems);
  EXPECT_EQ(rig.ends, 0);
}

TEST(Gamepad, AStickHeldWalksOnAndUnpluggingThePadLetsGo) {
  PadRig rig(shippedLevel());
  auto pad = std::make_unique<VirtualPad>();
  ASSERT_TRUE(pad->attached()) << SDL_GetError();
  rig.program->start.playMain();
  rig.pump();
  const int x0 = rig.game().game().player.tx;
  // Held: the first step takes the push, later steps the repeats that come while it is held.
  pad->setAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  rig.pump();
  rig.loop.runFor(400);
  EXPECT_EQ(rig.game().game().player.tx, x0 + 1);
  SDL_Delay(kPadRepeatDelayMs + 50);
  rig.pump();
  rig.loop.runFor(400);
  EXPECT_EQ(rig.game().game().player.tx, x0 + 2);
  // Unplugged with the stick still pushed: nothing is held any more, so no repeat comes.
  pad->unplug();
  rig.pump();
  SDL_Delay(kPadRepeatDelayMs + 50);
  rig.pump();
  rig.loop.runFor(400);
  EXPECT_EQ(rig.game().game().player.tx, x0 + 2);
}

}  // namespace
}  // namespace dv
