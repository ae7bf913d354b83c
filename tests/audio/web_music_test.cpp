// Channel 1 of the browser build over a player that loops by itself: the same answers as the
// desktop's `music` window for the same calls.
#include "audio/web/web_music.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/game_error.hpp"

namespace dv {
namespace {

// Checks that channel 1 of the browser build answers LoadSnd1, PlaySnd1, StopSnd1 and renderAhead
// with the desktop player's error numbers and Russian descriptions. JournalPlayer implements each
// PiecePlayer call by appending one line to its journal. A test can therefore compare the exact
// sequence of loads, plays, stops and prefetches that reached the player. Calls pass through
// `outcome`, which turns success into an empty string and a GameError into its number and
// description.
struct JournalPlayer : PiecePlayer {
  std::vector<std::string> journal;
  void load(const std::string& name) override { journal.push_back("load " + name); }
  void play() override { journal.push_back("play"); }
  void stop() override { journal.push_back("stop"); }
  void prefetch(const std::string& name) override { journal.push_back("prefetch " + name); }
};

using Journal = std::vector<std::string>;

// Runs `call`; "" when it returned, else the GameError's number and description.
template <typename Call>
std::string outcome(Call call) {
  try {
    call();
    return "";
  } catch (const GameError& e) {
    return std::to_string(e.number()) + " " + e.description();
  }
}

TEST(WebMusic, PiecesOfTheSiteLoadAndPlay) {
  JournalPlayer player;
  WebMusic music(player);
  music.renderAhead("/game/music.mid");
  music.LoadSnd1("/game/menu.mid");
  music.PlaySnd1();
  music.StopSnd1();
  music.LoadSnd1("music.mid");
  music.PlaySnd1();
  music.PlaySnd1();
  // The player receives bare file names: "/game/menu.mid" loads as "menu.mid", and the prefetch of
  // "/game/music.mid" goes out as "music.mid". A second play is passed through.
  EXPECT_EQ(player.journal, (Journal{"prefetch music.mid", "load menu.mid", "play", "stop",
                                     "load music.mid", "play", "play"}));
}

TEST(WebMusic, FailuresAreTheDesktopPlayers) {
  struct Case {
    const char* name;
    std::vector<std::string> calls;  // "load PATH", "play", "stop", "ahead PATH"
    std::vector<std::string> outcomes;
    Journal journal;
  };
  const std::string missing_number = std::to_string(kErrMediaFileNotFound);
  const std::string empty =
      std::to_string(kErrNoObject) + " Не задана объектная переменная: в канале нет файла";
  // A piece the site lacks never reaches the player, and play and stop then succeed with no call.
  // A failed load stops a piece that was playing, and a path with a trailing slash counts as
  // missing.
  const std::vector<Case> cases = {
      {"play before any load", {"play"}, {empty}, {}},
      {"stop before any load", {"stop"}, {empty}, {}},
      {"a piece the site lacks",
       {"load /g/other.mid", "play", "stop"},
       {missing_number + " Файл «/g/other.mid» не найден", "", ""},
       {}},
      {"a failed load stops the piece before it",
       {"load /g/menu.mid", "play", "load /g/menu.midi", "play"},
       {"", "", missing_number + " Файл «/g/menu.midi» не найден", ""},
       {"load menu.mid", "play", "stop"}},
      {"a good load after a failed one",
       {"load /g/x.mid", "load /g/music.mid", "play"},
       {missing_number + " Файл «/g/x.mid» не найден", "", ""},
       {"load music.mid", "play"}},
      {"prefetch of a piece the site lacks does nothing", {"ahead /g/x.mid"}, {""}, {}},
      {"a folder named like a piece is no piece",
       {"load /g/menu.mid/"},
       {missing_number + " Файл «/g/menu.mid/» не найден"},
       {}},
  };
  for (const Case& c : cases) {
    JournalPlayer player;
    WebMusic music(player);
    std::vector<std::string> got;
    for (const std::string& call : c.calls) {
      // For "play" and "stop", find returns npos and npos + 1 wraps to 0, so arg is the whole
      // call. Only load and ahead use arg.
      const std::string arg = call.substr(call.find(' ') + 1);
      if (call.starts_with("load ")) got.push_back(outcome([&] { music.LoadSnd1(arg); }));
      if (call.starts_with("ahead ")) got.push_back(outcome([&] { music.renderAhead(arg); }));
      if (call == "play") got.push_back(outcome([&] { music.PlaySnd1(); }));
      if (call == "stop") got.push_back(outcome([&] { music.StopSnd1(); }));
    }
    EXPECT_EQ(got, c.outcomes) << c.name;
    EXPECT_EQ(player.journal, c.journal) << c.name;
  }
}

}  // namespace
}  // namespace dv
