// dv_editor: the level editor. Works on the track files of the program folder, found by the
// same rule as the game's (startup/program_folder.hpp).
#include <QApplication>
#include <QMessageBox>
#include <cstdio>

#include "editor_resources.hpp"
#include "main_window.hpp"
#include "message_box_sink.hpp"
#include "startup/info_options.hpp"
#include "startup/program_folder.hpp"
#include "stop_signals.hpp"

namespace {

constexpr const char* kUsage =
    "Usage: deep-vein-editor [--help | --version] [Qt options]\n"
    "The level editor of DEEP VEIN (ГЛУБОКАЯ ЖИЛА): paints 16 by 16 tracks and saves them as\n"
    "NAME.trk in the program folder, the folder the game takes its levels from: a portable\n"
    "copy's own folder when it is writable, else $XDG_DATA_HOME/deep-vein\n"
    "(~/.local/share/deep-vein), created from the installed share/deep-vein on first run.\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n";

}  // namespace

int main(int argc, char** argv) {
  if (const int status = dv::answerInfoOption(argc, argv, "deep-vein-editor", kUsage); status >= 0)
    return status;
  QApplication app(argc, argv);
  const dv::ProgramFolder folder =
      dv::findProgramFolder(QCoreApplication::applicationDirPath().toStdString());
  if (const std::string repaired = dv::describeRepair(folder); !repaired.empty())
    std::fprintf(stderr, "dv_editor: %s\n", repaired.c_str());
  if (!folder.problem.empty())
    QMessageBox::warning(nullptr, QStringLiteral("DEEP VEIN - EDITOR"),
                         QString::fromStdString(folder.problem));
  // A termination signal ends the editor as closing does, but asks nothing: the window goes
  // (ending its test-play and level check, removing their scratch folders), then the
  // process ends by that signal.
  dv::StopSignals stops;
  int stopped_by = 0;
  QObject::connect(&stops, &dv::StopSignals::received, &app, [&stopped_by](int signal) {
    if (stopped_by != 0) return;
    stopped_by = signal;
    QCoreApplication::exit(128 + signal);
  });
  int status = 0;
  {
    dv::MessageBoxSink messages;
    dv::MainWindow window(QString::fromStdString(folder.path), messages, dv::embeddedPictures());
    messages.setParent(&window);
    window.centreOnScreen();
    window.show();
    status = app.exec();
  }
  if (stopped_by != 0) dv::StopSignals::endBy(stopped_by);
  return status;
}
