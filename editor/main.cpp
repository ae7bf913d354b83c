// dv_editor: the level editor. Works on the track files of the program folder of a portable
// copy, else on the player's own levels (startup/own_levels.hpp).
#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>
#include <cstdio>
#include <filesystem>
#include <string>

#include "editor_resources.hpp"
#include "lang/text.hpp"
#include "main_window.hpp"
#include "message_box_sink.hpp"
#include "scratch_folders.hpp"
#include "startup/info_options.hpp"
#include "startup/own_levels.hpp"
#include "startup/program_folder.hpp"
#include "startup/program_name.hpp"
#include "stop_signals.hpp"

namespace {

// %1: the program's name as it was started.
constexpr const char* kUsage = dv::trNoop(
    "Usage: %1 [--help | --version] [Qt options]\n"
    "The level editor of DEEP VEIN (ГЛУБОКАЯ ЖИЛА): paints 16 by 16 levels and saves them as\n"
    "NAME.trk. A portable copy whose folder is writable saves in that folder, beside the\n"
    "game's own levels; any other copy in $XDG_DATA_HOME/deep-vein/levels\n"
    "(~/.local/share/deep-vein/levels), the folder the game lists as the player's own levels.\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n");

}  // namespace

int main(int argc, char** argv) {
  dv::rememberProgramName(argc, argv, "dv_editor");
  // The texts in the locale's language: the game's catalogue, one for both programs.
  if (const std::string problem = dv::usePlayerLanguage(); !problem.empty())
    std::fprintf(stderr, "%s: %s\n", dv::programName(), problem.c_str());
  const std::string usage = dv::trf(kUsage, {dv::programName()});
  if (const int status = dv::answerInfoOption(argc, argv, dv::programName(), usage.c_str(), stdout,
                                              dv::kEditorVersion);
      status >= 0)
    return status;
  QApplication app(argc, argv);
  // One window class however the program is named on disk (the desktop entry's
  // StartupWMClass), and the Wayland app id that names the desktop entry itself.
  QApplication::setApplicationName(QStringLiteral("dv_editor"));
  QGuiApplication::setDesktopFileName(QStringLiteral("org.deepvein.DeepVein.Editor"));
  // Qt's own texts (the buttons of its dialogs) in the same language: the catalogue's, or
  // Russian in a Russian locale; in the C locale Qt's texts stay as Qt writes them.
  QTranslator qt_texts;
  const QLocale qt_language = !dv::currentLanguage().empty()
                                  ? QLocale(QString::fromStdString(dv::currentLanguage()))
                                  : QLocale::system();
  if (qt_language.language() != QLocale::C &&
      qt_texts.load(qt_language, "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(&qt_texts);
  // The scratch folders of editors killed before they could remove them.
  dv::removeStaleScratchFolders(QDir::tempPath());
  const dv::ProgramFolder folder =
      dv::findProgramFolder(QCoreApplication::applicationDirPath().toStdString());
  if (const std::string repaired = dv::describeRepair(folder); !repaired.empty())
    std::fprintf(stderr, "%s: %s\n", dv::programName(), repaired.c_str());
  if (!folder.problem.empty())
    QMessageBox::warning(nullptr, QString::fromUtf8(dv::tr("DEEP VEIN - EDITOR")),
                         QString::fromStdString(folder.problem));
  const dv::EditorFolder work = dv::chooseEditorFolder(folder, dv::ownLevelsFolder());
  if (!work.problem.empty())
    std::fprintf(stderr, "dv_editor: %s\n",
                 dv::trf("Папка своих уровней недоступна (%1); трассы сохраняются в %2.",
                         {work.problem, work.path})
                     .c_str());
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
    dv::MainWindow window(QString::fromStdString(work.path), messages, dv::embeddedPictures());
    messages.setParent(&window);
    window.centreOnScreen();
    window.show();
    status = app.exec();
  }
  if (stopped_by != 0) dv::StopSignals::endBy(stopped_by);
  return status;
}
