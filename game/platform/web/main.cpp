// DEEP_VEIN in a web page: the browser backend's pieces handed to the same Program as the
// desktop's. The page's address chooses what runs:
//   index.html                         the game (intro, menu, levels)
//   index.html#track=<base64url>       the level in the link, played alone
//   index.html?play=N.trk[&replay=N.win][&fast=1]
//                                      a shipped track played alone, fed a shipped recording;
//                                      fast: the steps follow each other without the clock
// A level played alone ends with document.documentElement.dataset.result set to "complete"
// (won) or "incomplete"; the game left through its menu ends with "exit"; a page that cannot
// start sets it to "error: <why>".

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/effects.hpp"
#include "audio/web/web_music.hpp"
#include "audio/web/web_sound_js.hpp"
#include "format/track_link.hpp"
#include "lang/text.hpp"
#include "platform/event_loop.hpp"
#include "platform/resources.hpp"
#include "platform/screen_modes.hpp"
#include "play/game_error.hpp"
#include "play/link_track.hpp"
#include "play/progress_file.hpp"
#include "shell/play_request.hpp"
#include "shell/program.hpp"
#include "web/web_clock.hpp"
#include "web/web_events.hpp"
#include "web/web_glue.hpp"
#include "web/web_presenter.hpp"
#include "web/web_progress.hpp"
#include "web/web_screen_modes.hpp"

namespace {

// Where the site's data files are in the page's memory (the packager puts them there).
constexpr const char* kProgramFolder = "/game";
constexpr const char* kRecordings = "/recordings";
constexpr const char* kLocales = "/locale";
constexpr const char* kLinkTrack = "/link/link.trk";

void endWith(const std::string& result) {
  dv_set_result(result.c_str());
  std::fprintf(stderr, "DEEP_VEIN: %s\n", result.c_str());
  emscripten_force_exit(0);
}

// A shipped file's name from the address: a plain name, nothing above or beside its folder.
std::string shippedPath(const char* folder, const std::string& name) {
  if (name.empty() || name.find('/') != std::string::npos || name[0] == '.')
    throw dv::PlayArgumentError("not a shipped file name: " + name);
  return std::string(folder) + "/" + name;
}

// The play request the address asks for (inactive: the game).
dv::PlayRequest requestFromAddress() {
  std::vector<std::string> args;
  if (const auto link = dv::pageText(dv_page_parameter("track"))) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(kLinkTrack).parent_path(), ec);
    // A link that carries no track still opens the level, whose load then shows why.
    std::string bytes;
    std::shared_ptr<const dv::GameError> refused;
    try {
      bytes = dv::trackBytesFromLink(std::string(dv::kTrackLinkKey) + *link);
    } catch (const dv::GameError& e) {
      refused = std::make_shared<const dv::GameError>(e);
    }
    std::ofstream out(kLinkTrack, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out.flush()) throw dv::PlayArgumentError("the link's level cannot be kept");
    dv::checkOptionValues({"--play", kLinkTrack});
    dv::PlayRequest request = dv::parsePlayArguments({"--play", kLinkTrack});
    request.track_refused = std::move(refused);
    return request;
  } else if (const auto play = dv::pageText(dv_page_parameter("play"))) {
    args = {"--play", shippedPath(kProgramFolder, *play)};
    if (const auto replay = dv::pageText(dv_page_parameter("replay")))
      args.insert(args.end(), {"--replay", shippedPath(kRecordings, *replay)});
  }
  dv::checkOptionValues(args);
  return dv::parsePlayArguments(args);
}

// The page's language, by the desktop's rule over the locale: navigator.language as LANG.
void usePageLanguage() {
  std::string lang = dv::pageText(dv_page_language()).value_or("");
  for (char& c : lang)
    if (c == '-') c = '_';
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) unsetenv(name);
  setenv("LANG", lang.c_str(), 1);
  if (const std::string problem = dv::usePlayerLanguage({kLocales}); !problem.empty())
    std::fprintf(stderr, "DEEP_VEIN: %s\n", problem.c_str());
}

bool fastClock() {
  const auto fast = dv::pageText(dv_page_parameter("fast"));
  return fast && *fast == "1";
}

}  // namespace

int main() {
  usePageLanguage();
  dv::PlayRequest play;
  try {
    play = requestFromAddress();
  } catch (const dv::PlayArgumentError& e) {
    endWith(std::string("error: ") + e.what());
    return 1;
  }
  const bool test_play = play.active();
  try {
    static dv::WebProgress progress(std::string(kProgramFolder) + "/" + dv::kProgressFileName);
    static dv::WebClock clock(fastClock(), [] { progress.keep(); });
    static dv::WebEventSource events;
    static dv::WebPresenter screen;
    static dv::WebScreenModes screen_modes;
    static dv::ModeSwitch display(screen_modes, true);
    static dv::EventLoop loop(clock, events);
    static dv::WebPiecePlayer pieces;
    static dv::WebEffectPlayer effect_engine;
    static dv::WebMusic music(pieces);
    static dv::Effects effects(effect_engine, dv::findResource);
    static bool won = false;
    static dv::Program program(
        {.loop = loop,
         .screen = screen,
         .display = display,
         .music = music,
         .effects = effects,
         .folder = kProgramFolder,
         .writes_in_memory = progress.refused(),
         .notice = progress.refused()
                       ? dv::tr("Браузер не даёт игре хранить данные: прогресс сохранится "
                                "только до закрытия страницы.")
                       : "",
         .end_process =
             [test_play] {
               endWith(!test_play ? "exit" : won ? "complete" : "incomplete");
             },
         .play = std::move(play),
         .play_ended = [](bool victory) { won = victory; },
         // As the desktop's replay: keys run out before the level is won, it is incomplete.
         .replay_ended = [] { endWith("incomplete"); }});
    events.setPadContext([] { return program.windows.padContext(); });
    dv_page_ready();
    if (test_play) {
      program.start.playMain();
    } else {
      program.start.main();
    }
    program.loop.run();
  } catch (const std::exception& e) {
    endWith(std::string("error: ") + e.what());
    return 1;
  }
  return 0;
}
