// A test-play (`--play TRACK [--replay RECORDING]`): the arguments, then the program headless
// on a track outside its folder — no intro, no menu, one level; Esc and finishing end the
// program through ProgramExit; the progress file is neither read nor written; a recording's
// keys arrive on the step timer.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "play/key_codes.hpp"
#include "play/replay_input.hpp"
#include "shell/play_request.hpp"
#include "shell_rig.hpp"

namespace dv {
namespace {

const std::vector<std::string> kStartThenExit = {"desktop", "modes", "set 640x480", "modes",
                                                 "set 1920x1080"};

// The player at (1,14) beside the exit at (2,14): Right, then one more step completes it.
std::string twoStepTrack() {
  return test::Track().character(1, 14, '1').object(2, 14, '5').bytes();
}

// The program on `track` (a file outside the program folder), fed `recording`.
struct PlayRig {
  SdlSession sdl;
  VirtualClock clock;
  QueueEventSource events;
  test::WatchedScreen screen;
  RecordingScreenModes display{{1920, 1080}, {{640, 480}, {1920, 1080}}};
  ModeSwitch mode_switch{display, false};
  test::TempFolder dir;      // the program folder
  test::TempFolder outside;  // where the track lies
  test::RecordingSound sound{dir};
  EventLoop loop{clock, events};
  int ends = 0;
  int dialogs = 0;
  std::unique_ptr<Program> program;

  explicit PlayRig(const std::string& track = twoStepTrack(), const std::string& recording = "",
                   const std::vector<std::string>& more_args = {},
                   std::shared_ptr<const GameError> refused = nullptr) {
    dir.write("level1.trk", test::Track().character(5, 5, '1').bytes());
    dir.write("music.mid", "MThd");
    outside.write("play.trk", track);
    std::vector<std::string> args = {"--play", outside.file("play.trk")};
    if (!recording.empty()) {
      outside.write("play.win", recording);
      args.insert(args.end(), {"--replay", outside.file("play.win")});
    }
    args.insert(args.end(), more_args.begin(), more_args.end());
    PlayRequest request = parsePlayArguments(args);
    request.track_refused = std::move(refused);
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
                                                 .play = std::move(request)});
    program->loop.setModalScript([this](Window& w) {
      ++dialogs;
      w.close();
    });
    program->start.playMain();
  }
  GameWindow& game() { return program->windows.game(); }
  void key(std::int16_t code) {
    InputEvent e;
    e.kind = InputEvent::Kind::KeyDown;
    e.key_code = code;
    program->loop.deliver(e);
  }
  void run(std::uint64_t ms) { program->loop.runFor(ms); }
};

TEST(PlayArguments, NoneIsTheNormalGame) {
  EXPECT_FALSE(parsePlayArguments({}).active());
}

TEST(PlayArguments, TheTrackIsMadeAbsoluteAndTheRecordingReadWhole) {
  test::TempFolder d;
  d.write("a.trk", twoStepTrack());
  d.write("a.win", "RR.\n(LU)D\n");
  const auto cwd = std::filesystem::current_path();
  std::filesystem::current_path(d.path());
  const PlayRequest r = parsePlayArguments({"--replay", "a.win", "--play", "./a.trk"});
  std::filesystem::current_path(cwd);
  EXPECT_EQ(r.track, d.file("a.trk"));
  const std::vector<std::vector<int16_t>> keys = {
      {kKeyRight}, {kKeyRight}, {}, {kKeyLeft, kKeyUp}, {kKeyDown}};
  ASSERT_NE(r.recording, nullptr);
  ReplayInputReader reader(*r.recording);  // checked, and back at its start
  std::vector<std::vector<int16_t>> read;
  for (std::vector<int16_t> step; reader.next(step);) read.push_back(step);
  EXPECT_EQ(read, keys);
}

TEST(PlayArguments, WindowModeGoesWithOrWithoutATestPlayInAnyPlace) {
  test::TempFolder d;
  d.write("a.trk", twoStepTrack());
  struct Case {
    std::vector<std::string> args;
    bool windowed, active;
  };
  const std::vector<Case> cases = {
      {{}, false, false},
      {{"--window"}, true, false},
      {{"--window", "--play", d.file("a.trk")}, true, true},
      {{"--play", d.file("a.trk"), "--window"}, true, true},
      {{"--play", d.file("a.trk")}, false, true},
  };
  for (const Case& c : cases) {
    const PlayRequest r = parsePlayArguments(c.args);
    EXPECT_EQ(r.windowed, c.windowed) << c.args.size();
    EXPECT_EQ(r.active(), c.active) << c.args.size();
    if (c.active) {
      EXPECT_EQ(r.track, d.file("a.trk"));
    }
  }
}

TEST(PlayArguments, TheLogFolderIsMadeAbsolute) {
  test::TempFolder d;
  d.write("a.trk", twoStepTrack());
  std::filesystem::create_directory(d.file("logs"));
  const auto cwd = std::filesystem::current_path();
  std::filesystem::current_path(d.path());
  const PlayRequest r = parsePlayArguments({"--log-folder", "./logs", "--play", "a.trk"});
  std::filesystem::current_path(cwd);
  EXPECT_EQ(r.log_folder, d.file("logs"));
  EXPECT_EQ(parsePlayArguments({"--play", d.file("a.trk")}).log_folder, "");
}

TEST(PlayArguments, BadOnesAreRefusedWithTheReason) {
  test::TempFolder d;
  d.write("a.trk", twoStepTrack());
  d.write("bad.win", "RRx");
  std::filesystem::create_directory(d.file("folder"));
  struct Case {
    std::vector<std::string> args;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {{"--level", "3"}, "unexpected argument --level"},
      {{"--window", "--window"}, "--window given twice"},
      // An option in the place of a value: the value is missing.
      {{"--play", "--window"}, "--play needs a file name"},
      {{"--play", "--help"}, "--play needs a file name"},
      {{"--help", "--play"}, "--play needs a file name"},
      {{"--play", d.file("a.trk"), "--replay", "--version"}, "--replay needs a file name"},
      {{"--play", d.file("a.trk"), "--log-folder", "--help"}, "--log-folder needs a folder name"},
      {{"--windowed"}, "unexpected argument --windowed"},
      {{"--play"}, "--play needs a file name"},
      {{"--play", ""}, "--play needs a file name"},
      {{"--play", d.file("a.trk"), "--play", d.file("a.trk")}, "--play given twice"},
      {{"--replay", d.file("bad.win")}, "--replay needs --play TRACK"},
      {{"--play", d.file("none.trk")},
       "cannot read the track " + d.file("none.trk") + ": No such file or directory"},
      {{"--play", d.file("folder")}, "not a regular file"},
      {{"--play", d.file("a.trk"), "--replay", d.file("none.win")}, "cannot read the recording"},
      {{"--play", d.file("a.trk"), "--replay", d.file("bad.win")},
       "input character 3: 'x' is not one of"},
      {{"--log-folder", d.path()}, "--log-folder needs --play TRACK"},
      {{"--play", d.file("a.trk"), "--log-folder"}, "--log-folder needs a folder name"},
      {{"--play", d.file("a.trk"), "--log-folder", d.file("a.trk")},
       "the log folder " + d.file("a.trk") + " is not a folder"},
      {{"--play", d.file("a.trk"), "--log-folder", d.file("none")},
       "the log folder " + d.file("none") + " does not exist"},
      {{"--play", d.file("a.trk"), "--log-folder", d.path(), "--log-folder", d.path()},
       "--log-folder given twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    try {
      parsePlayArguments(c.args);
      ADD_FAILURE() << "accepted";
    } catch (const PlayArgumentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
  }
}

// Only regular files are taken, the recording within 4 MiB; a device or a FIFO with no writer
// is refused at once (never read or waited on), and a file that does not open is refused with
// the system's own words.
TEST(PlayArguments, OnlyRegularFilesAreTakenAndTheSystemSaysWhyOneDoesNotOpen) {
  test::TempFolder d;
  d.write("a.trk", twoStepTrack());
  d.write("a.win", "R");
  d.write("big.win", std::string((4u << 20) + 1, '.'));
  d.write("full.win", std::string(4u << 20, '.'));
  ASSERT_EQ(mkfifo(d.file("fifo").c_str(), 0600), 0);
  std::filesystem::create_symlink(d.file("loop1"), d.file("loop2"));
  std::filesystem::create_symlink(d.file("loop2"), d.file("loop1"));
  std::filesystem::create_symlink(d.file("a.win"), d.file("link.win"));
  const std::string track = d.file("a.trk");
  struct Case {
    std::vector<std::string> args;
    std::string reason;  // empty: accepted
  };
  const std::vector<Case> cases = {
      {{"--play", track, "--replay", "/dev/zero"}, "/dev/zero: not a regular file"},
      {{"--play", track, "--replay", d.file("fifo")}, "fifo: not a regular file"},
      {{"--play", d.file("fifo")}, "fifo: not a regular file"},
      {{"--play", track, "--replay", d.file("loop1")}, "loop1: Too many levels of symbolic links"},
      {{"--play", d.file("loop2")}, "loop2: Too many levels of symbolic links"},
      {{"--play", track, "--replay", d.file("big.win")}, "big.win: larger than 4 MiB"},
      {{"--play", track, "--replay", d.file("full.win")}, ""},
      {{"--play", track, "--replay", d.file("link.win")}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    try {
      const PlayRequest r = parsePlayArguments(c.args);
      EXPECT_EQ(c.reason, "") << "accepted";
    } catch (const PlayArgumentError& e) {
      EXPECT_NE(c.reason, "") << e.what();
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
  }
}

// The recording is read as the game plays, a step at a time: a long one is never in memory
// whole.
TEST(TestPlay, TheRecordingIsReadAsTheStepsComeNotWhole) {
  const std::string recording = "R" + std::string(1u << 20, '.');
  PlayRig rig(test::Track().character(1, 14, '1').object(9, 14, '5').bytes(), recording);
  ASSERT_NE(rig.program->recording, nullptr);
  rig.run(3 * 400);
  EXPECT_EQ(rig.game().game().player.x, 2);  // the recording's R arrived on the first step
  const auto at = static_cast<std::size_t>(rig.program->recording->tellg());
  EXPECT_GT(at, 0u);
  EXPECT_LE(at, 64u << 10) << "read ahead far beyond the steps played";
}

TEST(TestPlay, OpensTheGameOnTheTrackAloneWithoutIntroOrMenu) {
  PlayRig rig;
  EXPECT_EQ(rig.display.calls(), (std::vector<std::string>{"desktop", "modes", "set 640x480"}));
  EXPECT_FALSE(rig.program->windows.hasSplash());
  EXPECT_FALSE(rig.program->windows.hasMenu());
  ASSERT_TRUE(rig.game().isOpen());
  const Game& g = rig.game().game();
  EXPECT_EQ(g.tracks, std::vector<std::string>{rig.outside.file("play.trk")});
  EXPECT_EQ(g.lvl_file, rig.outside.file("play.trk"));
  EXPECT_EQ(g.player.x, 1);
  EXPECT_EQ(rig.sound.calls, (std::vector<std::string>{"load music.mid", "play"}));
  EXPECT_TRUE(rig.sound.ahead.empty()) << "no intro, no menu: nothing to get ready ahead";
  // The level keys have nowhere to go: the program folder's own track is not a level here.
  rig.key(kKeyPeriod);
  EXPECT_EQ(rig.game().game().lvl_num, 1);
  EXPECT_EQ(rig.dialogs, 0);
}

TEST(TestPlay, EscAndFinishingEndTheProgramWithTheDisplayRestoredAndProgressUntouched) {
  struct Case {
    const char* what;
    const char* progress;  // packverify before; null: none
    std::function<void(PlayRig&)> act;
  };
  const std::vector<Case> cases = {
      {"Esc, no progress file", nullptr, [](PlayRig& r) { r.key(kKeyEscape); }},
      {"Esc, progress at 5", " 5 \r\n",
       [](PlayRig& r) {
         r.run(1000);
         r.key(kKeyEscape);
       }},
      {"Esc while paused", nullptr,
       [](PlayRig& r) {
         r.key(kKeyP);
         r.key(kKeyEscape);
       }},
      {"walking onto the exit", nullptr,
       [](PlayRig& r) {
         r.key(kKeyRight);
         r.run(400);
         r.key(kKeyRight);
         r.run(400);
       }},
      {"finishing, progress not a number", "x\r\n",
       [](PlayRig& r) {
         r.key(kKeyRight);
         r.run(400);
         r.key(kKeyRight);
         r.run(400);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayRig rig;
    if (c.progress) rig.dir.write("packverify", c.progress);
    c.act(rig);
    EXPECT_EQ(rig.ends, 1);
    EXPECT_EQ(rig.display.calls(), kStartThenExit);
    EXPECT_FALSE(rig.program->windows.hasMenu());
    EXPECT_EQ(rig.dir.exists("packverify"), c.progress != nullptr);
    if (c.progress) {
      EXPECT_EQ(rig.dir.read("packverify"), c.progress);
    }
    EXPECT_FALSE(rig.outside.exists("packverify"));
    EXPECT_EQ(rig.dialogs, 0);
  }
}

// A track the game refuses as it loads it (61 guards): the report goes to errors.log in the
// log folder when one is given, and then nothing is written into the program folder.
TEST(TestPlay, ErrorReportsGoToTheLogFolderWhenOneIsGiven) {
  test::Track crowded;
  crowded.character(0, 14, '1');
  for (int i = 0; i < 61; ++i) crowded.character(i % 16, i / 16, '2');
  for (const bool with_log_folder : {false, true}) {
    SCOPED_TRACE(with_log_folder ? "with --log-folder" : "without");
    test::TempFolder logs;
    PlayRig rig(crowded.bytes(), "",
                with_log_folder ? std::vector<std::string>{"--log-folder", logs.path()}
                                : std::vector<std::string>{});
    EXPECT_GE(rig.dialogs, 1);
    EXPECT_EQ(rig.dir.exists("errors.log"), !with_log_folder);
    EXPECT_EQ(logs.exists("errors.log"), with_log_folder);
    const std::string log = with_log_folder ? logs.read("errors.log") : rig.dir.read("errors.log");
    EXPECT_NE(log.find(rig.outside.file("play.trk") + "», строка 38: больше 60 стражей"),
              std::string::npos)
        << log;
  }
}

// A track that could not be had (a bad level link): its error is the one the game shows and
// reports, as if the reader had raised it, and the game plays nothing.
TEST(TestPlay, ARefusedTrackShowsItsOwnError) {
  const auto refused = std::make_shared<const GameError>(
      kErrTypeMismatch, "Ссылка на уровень: символ 5: «*» — не base64url");
  PlayRig rig(twoStepTrack(), "", {}, refused);
  EXPECT_GE(rig.dialogs, 1);
  const std::string log = rig.dir.read("errors.log");
  EXPECT_NE(log.find("Ссылка на уровень: символ 5: «*» — не base64url"), std::string::npos) << log;
  EXPECT_NE(log.find("13"), std::string::npos) << log;
}

TEST(TestPlay, ALossRestartsTheSameTrack) {
  // A bomb beside the player: stepping on it restarts the level from the file.
  PlayRig rig(test::Track().character(1, 14, '1').object(2, 14, '6').object(9, 14, '5').bytes());
  rig.key(kKeyRight);
  rig.run(800);
  EXPECT_EQ(rig.ends, 0);
  EXPECT_EQ(rig.game().game().player.x, 1);
  EXPECT_EQ(rig.game().game().lvl_file, rig.outside.file("play.trk"));
  EXPECT_EQ(rig.dialogs, 0);
}

TEST(TestPlay, ARecordingPressesOneStepsKeysAtEachStepOfTheTimer) {
  PlayRig rig(twoStepTrack(), "R\nR");
  rig.run(399);
  EXPECT_EQ(rig.game().game().player.x, 1);  // nothing before the first step
  rig.run(1);
  EXPECT_EQ(rig.game().game().player.tx, 2);
  EXPECT_EQ(rig.ends, 0);
  rig.run(400);  // the second step reaches the exit
  EXPECT_EQ(rig.ends, 1);
  EXPECT_EQ(rig.display.calls(), kStartThenExit);
}

TEST(TestPlay, PauseHoldsTheRecordingBack) {
  PlayRig rig(twoStepTrack(), "RR");
  rig.key(kKeyP);
  rig.run(2000);
  EXPECT_EQ(rig.game().game().player.tx, 1);
  rig.key(kKeyP);
  rig.run(800);
  EXPECT_EQ(rig.ends, 1);
}

TEST(TestPlay, AfterTheRecordingTheKeyboardPlaysOn) {
  PlayRig rig(test::Track().character(1, 14, '1').object(3, 14, '5').bytes(), "R.");
  rig.run(2000);
  EXPECT_EQ(rig.ends, 0);
  EXPECT_EQ(rig.game().game().player.x, 2);
  rig.key(kKeyRight);
  rig.run(800);
  EXPECT_EQ(rig.ends, 1);
}

}  // namespace
}  // namespace dv
