// The program with its real `music` window and PlayEffect over a fake media engine and a
// recording effect player: the game's start-up plays music.mid and its failure path, Esc
// stops the music for the menu's own, and the step rules' effects reach the player.
#include <gtest/gtest.h>

#include <algorithm>

#include "audio/effects.hpp"
#include "audio/music.hpp"
#include "play/key_codes.hpp"
#include "shell_rig.hpp"
#include "support/fake_media.hpp"
#include "support/queue_event_source.hpp"
#include "support/virtual_clock.hpp"

namespace dv {
namespace {

class RecordingEffects : public EffectPlayer {
 public:
  std::vector<std::size_t> sizes;  // of the images played, in order
  void play(std::span<const std::uint8_t> wav_image) override { sizes.push_back(wav_image.size()); }
};

struct MusicRig {
  SdlSession sdl;
  VirtualClock clock;
  QueueEventSource events;
  test::WatchedScreen screen;
  RecordingScreenModes display{{1920, 1080}, {{640, 480}, {1920, 1080}}};
  ModeSwitch mode_switch{display, false};
  test::TempFolder dir;
  test::FakeMedia media{clock};
  RecordingEffects effects;
  EventLoop loop{clock, events};
  Music music{loop, media};
  Effects play_effect{effects, findResource};
  int dialogs = 0;
  Program program{{.loop = loop,
                   .screen = screen,
                   .display = mode_switch,
                   .music = music,
                   .effects = play_effect,
                   .folder = dir.path(),
                   .end_process = [this] { program.loop.quit(); },
                   .now = test::fixedTime}};

  MusicRig() {
    // Gold right of the player.
    dir.write("level1.trk", test::Track().character(1, 14, '1').object(2, 14, '3').bytes());
    dir.write("packverify", "1\r\n");
    program.loop.setModalScript([this](Window& w) {
      ++dialogs;
      w.close();
    });
  }
  void key(std::int16_t code) {
    InputEvent e;
    e.kind = InputEvent::Kind::KeyDown;
    e.key_code = code;
    program.loop.deliver(e);
  }
  void openLevel1() {
    program.windows.setGameLvl("1");
    program.windows.openGame();
  }
  int count(const std::string& line) const {
    return static_cast<int>(std::count(media.journal.begin(), media.journal.end(), line));
  }
};

TEST(ProgramMusic, TheGameStartsMusicMidAndLoopsIt) {
  MusicRig rig;
  rig.media.addFile(rig.dir.file("music.mid"), 45.4);
  rig.openLevel1();
  EXPECT_EQ(rig.dialogs, 0);
  EXPECT_TRUE(rig.media.sounding(1));
  ASSERT_NE(rig.music.snd1(), nullptr);
  EXPECT_TRUE(rig.music.snd1()->enabled());
  EXPECT_EQ(rig.count("1 open " + rig.dir.file("music.mid")), 1);
  rig.key(kKeyP);  // paused: the music loop goes on
  rig.program.loop.runFor(100000);
  EXPECT_GE(rig.count("1 run"), 3);  // the first play and two loops
  EXPECT_TRUE(rig.media.sounding(1));
}

TEST(ProgramMusic, AMissingMusicMidTakesTheErrorPathAndTheLevelStaysWithoutMusic) {
  MusicRig rig;
  rig.openLevel1();
  EXPECT_EQ(rig.dialogs, 1);
  const std::string log = rig.dir.read("errors.log");
  EXPECT_NE(log.find("-2147024894"), std::string::npos) << log;
  EXPECT_NE(log.find("music.mid"), std::string::npos) << log;
  // PlaySnd1 and the rest of the start-up did not run.
  EXPECT_EQ(rig.count("1 run"), 0);
  EXPECT_FALSE(rig.music.snd1()->enabled());
  EXPECT_FALSE(rig.media.sounding(1));
  GameWindow& g = rig.program.windows.game();
  EXPECT_TRUE(g.isOpen());
  EXPECT_EQ(g.game().player.x, 1);
}

TEST(ProgramMusic, EscStopsTheGamesMusicAndTheMenuPlaysItsOwn) {
  MusicRig rig;
  rig.media.addFile(rig.dir.file("music.mid"), 45.4);
  rig.media.addFile(rig.dir.file("menu.mid"), 30);
  rig.openLevel1();
  rig.program.loop.runFor(3000);
  rig.media.journal.clear();
  rig.key(kKeyEscape);
  EXPECT_TRUE(rig.program.windows.menu().isOpen());
  ASSERT_GE(rig.media.journal.size(), 4u);
  EXPECT_EQ(rig.media.journal[0], "1 stop");
  EXPECT_EQ(rig.media.journal[1], "1 release");
  EXPECT_EQ(rig.media.journal[2], "1 open " + rig.dir.file("menu.mid"));
  EXPECT_TRUE(rig.media.sounding(1));
  EXPECT_TRUE(rig.music.snd1()->enabled());
}

TEST(ProgramMusic, TakingGoldPlaysTheChime) {
  MusicRig rig;
  rig.media.addFile(rig.dir.file("music.mid"), 45.4);
  rig.openLevel1();
  rig.key(kKeyRight);
  rig.program.loop.runFor(2000);
  ASSERT_FALSE(rig.effects.sizes.empty());
  EXPECT_EQ(rig.effects.sizes.front(), 3932u);  // the gold chime, 103
}

}  // namespace
}  // namespace dv
