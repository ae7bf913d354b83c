// The game: its window, sound and program folder, put together and run.

#include <clocale>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "audio/audio_setup.hpp"
#include "audio/effects.hpp"
#include "audio/music.hpp"
#include "lang/text.hpp"
#include "platform/display_watch.hpp"
#include "platform/event_loop.hpp"
#include "platform/program_folder.hpp"
#include "platform/resources.hpp"
#include "platform/screen.hpp"
#include "platform/screen_modes.hpp"
#include "platform/sdl_clock.hpp"
#include "platform/sdl_screen_modes.hpp"
#include "platform/sdl_session.hpp"
#include "shell/play_request.hpp"
#include "shell/program.hpp"
#include "startup/info_options.hpp"
#include "startup/own_levels.hpp"
#include "startup/program_name.hpp"

namespace {

// %1: the program's name as it was started.
constexpr const char* kUsage = dv::trNoop(
    "Usage: %1 [--help | --version |\n"
    "          [--window] [--play TRACK [--replay RECORDING] [--log-folder FOLDER]]]\n"
    "DEEP VEIN (ГЛУБОКАЯ ЖИЛА), a mine arcade game. Keys in play: arrows move, P pauses,\n"
    "R restarts the level, Esc returns to the menu; Alt+Enter switches between full screen\n"
    "and a window. Gamepads: the D-pad or the left stick move; A or Start is Enter (on the\n"
    "level screen it starts the furthest level reached), B or Back is Esc, in play Start\n"
    "pauses and Y restarts.\n"
    "The tracks, music, progress (packverify) and errors.log live in the program folder:\n"
    "a portable copy's own folder when it is writable, else $XDG_DATA_HOME/deep-vein\n"
    "(~/.local/share/deep-vein), created from the installed share/deep-vein on first run.\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n"
    "  --window   play in a normal window (the display's mode stays as it is) instead of\n"
    "             full screen at 640x480\n"
    "  --play TRACK\n"
    "             play the track file TRACK (from any folder) as the only level, without the\n"
    "             intro and the menu; Esc or finishing the level ends the program. The\n"
    "             progress file is neither read nor written.\n"
    "  --replay RECORDING\n"
    "             with --play: press the keys of RECORDING (dv_replay's alphabet: . U D L R\n"
    "             k z r and (...) groups), one step's keys at every step of the game\n"
    "  --log-folder FOLDER\n"
    "             with --play: append error reports to FOLDER/errors.log instead of the\n"
    "             program folder's\n");

// Exit status for argument errors, kept apart from the 1 that main returns when the run itself
// fails.
constexpr int kBadArguments = 2;
// The longest the display may take to show the first picture.
constexpr int kDisplayAnswerSeconds = 30;

}  // namespace

int main(int argc, char** argv) {
  dv::rememberProgramName(argc, argv, "deep-vein");
  const char* const name = dv::programName();
  // The texts in the locale's language, from the catalogues beside the executable or installed.
  if (const std::string problem = dv::usePlayerLanguage(); !problem.empty())
    std::fprintf(stderr, "%s: %s\n", name, problem.c_str());
  // An option without its value is a usage error even beside --help.
  try {
    // Both argument checks report the same way: one line naming the program, then exit status 2.
    dv::checkOptionValues(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const dv::PlayArgumentError& e) {
    std::fprintf(stderr, "%s: %s (see %s --help)\n", name, e.what(), name);
    return kBadArguments;
  }
  // A non-negative status means --help or --version was answered and the program ends with that
  // status. A negative one lets start-up go on.
  if (const int status = dv::answerInfoOption(argc, argv, name, dv::trf(kUsage, {name}).c_str());
      status >= 0)
    return status;
  dv::PlayRequest play;
  try {
    play = dv::parsePlayArguments(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const dv::PlayArgumentError& e) {
    std::fprintf(stderr, "%s: %s (see %s --help)\n", name, e.what(), name);
    return kBadArguments;
  }
  // Read here because play is moved into the Program below, after which its contents can no longer
  // be relied on.
  const bool test_play = play.active();
  // Report dates and times follow the user's regional settings.
  std::setlocale(LC_TIME, "");
  dv::limitDisplayWait(kDisplayAnswerSeconds);
  try {
    // Function-local statics, so the captureless lambdas below can name display, program and
    // screen directly. Each object is built after those it uses and is destroyed in reverse order
    // at exit. An exception from any constructor lands in the handlers at the end of main.
    static dv::SdlSession sdl;
    static dv::SdlClock clock;
    static dv::SdlEventSource events;
    static dv::Screen screen(dv::tr("ГЛУБОКАЯ ЖИЛА"));
    static dv::SdlScreenModes screen_modes(screen);
    static dv::ModeSwitch display(screen_modes, play.windowed);
    static dv::EventLoop loop(clock, events);
    // The event loop's screen-mode toggle (Alt+Enter, per the usage text) switches the display
    // between full screen and a window.
    loop.setScreenModeToggle([] { display.toggle(); });
    // Music and effects: real engines when there is a device and a sound font, else silent.
    static const std::unique_ptr<dv::AudioSystem> audio = dv::openAudio(clock);
    // The audio system's summary is printed on every start, whether real engines or silent ones
    // were opened.
    std::fprintf(stderr, "%s\n", audio->summary().c_str());
    static const dv::AudioEngines engines = audio->engines();
    static dv::Music music(loop, engines.media);
    static dv::Effects effects(engines.effects, dv::findResource);
    static const dv::ProgramFolder& folder = dv::programFolder();
    // When the program folder reports a problem, its path is still passed, but writes are kept in
    // memory and the problem text becomes the notice.
    static dv::Program program({.loop = loop,
                                .screen = screen,
                                .display = display,
                                .music = music,
                                .effects = effects,
                                .folder = folder.path,
                                .writes_in_memory = !folder.problem.empty(),
                                .notice = folder.problem,
                                .end_process = [] { dv::endProcess(0); },
                                .play = std::move(play),
                                .own_levels = dv::ownLevelsFolder()});
    // Set only after program exists, since the lambda asks program's windows for the pad context
    // on each call.
    events.setPadContext([] { return program.windows.padContext(); });
    events.sleepOnDisplayOf([] { return screen.nativeId(); });
    // A test play goes straight to the track given with --play, skipping the intro and the menu.
    if (test_play) {
      program.start.playMain();
    } else {
      program.start.main();
    }
    // Blocks until the event loop ends; a normal end falls through to status 0.
    program.loop.run();
  } catch (const dv::NoDisplay& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", name, e.what());
    return 1;
  }
  return 0;
}
