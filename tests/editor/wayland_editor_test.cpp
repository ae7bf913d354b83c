// The editor on a Wayland compositor (run by on_weston.sh): its window comes up there, a
// track is saved, and F5 plays the grid in the real game, which comes up on the same
// compositor and ends on Esc typed into the compositor's keyboard.

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <optional>

#include "editor_fixture.hpp"

namespace dv::test {
namespace {

// Runs a shell command and returns its output, or nothing when it does not end in 20 s.
std::optional<QByteArray> shell(const QString& command) {
  QProcess p;
  p.start(QStringLiteral("sh"), {QStringLiteral("-c"), command});
  if (!p.waitForFinished(20000)) return std::nullopt;
  return p.readAllStandardOutput().trimmed();
}

// Saves the compositor's output as `png`.
bool shoot(const QString& x_display, const QString& png) {
  return shell(QStringLiteral("xwd -root -display %1 | convert xwd:- %2").arg(x_display, png))
      .has_value();
}

// How many pixels of the compositor's output differ from the picture `png` (-1 when it
// cannot be seen). The compositor places a new window where it likes, so what shows the
// game is that a window's worth of the output changed, wherever that is.
long changedPixels(const QString& x_display, const QString& png) {
  const auto n =
      shell(QStringLiteral("xwd -root -display %1 | convert xwd:- png:- | compare -metric AE %2 - "
                           "null: 2>&1")
                .arg(x_display, png));
  if (!n) return -1;
  bool ok = false;
  const long count = n->toLong(&ok);
  return ok ? count : -1;
}

// Presses `key` on the compositor's keyboard: it goes to the window that has the focus.
void typeOnTheSeat(const QString& x_display, const char* key) {
  QProcess::execute(
      QStringLiteral("sh"),
      {QStringLiteral("-c"),
       QStringLiteral("DISPLAY=%1 xdotool key %2").arg(x_display, QLatin1String(key))});
}

class WaylandEditorTest : public QObject {
  Q_OBJECT

 private slots:
  void savesATrackAndPlaysItOnTheCompositor() {
    const QString seat = qEnvironmentVariable("DV_SEAT_DISPLAY");
    QVERIFY2(!seat.isEmpty(), "run by on_weston.sh");
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));

    Editor editor;
    editor.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor.window(), kWaitMs));
    // The compositor gives the new window its keyboard.
    QTRY_VERIFY_WITH_TIMEOUT(editor.window().isActiveWindow(), kWaitMs);
    editor.choose("tex(1)");
    editor.paint(5 * 16 + 5);
    editor.choose("chrr(1)");
    editor.paint(14 * 16 + 1);  // the player on the floor
    editor.saveTrack(QStringLiteral("mine"));
    QVERIFY(editor.messages().isEmpty());
    QCOMPARE(readAll(editor.path(QStringLiteral("mine.trk"))),
             QByteArray::fromStdString(writeTrack(editor.grid())));

    // The real game, with its music, beside a scratch copy of the editor's programs.
    QTemporaryDir programs;
    const QString game = QDir(programs.path()).filePath(QStringLiteral("DEEP_VEIN"));
    QVERIFY(QFile::copy(QStringLiteral(DV_GAME_PROGRAM), game));
    for (const char* piece : {"music.mid", "menu.mid"}) {
      QVERIFY(QFile::copy(QStringLiteral(DV_MUSIC_DIR "/") + QLatin1String(piece),
                          QDir(programs.path()).filePath(QLatin1String(piece))));
    }
    editor.window().setProgramsFolder(programs.path());
    const QString before = QDir(programs.path()).filePath(QStringLiteral("before.png"));
    QVERIFY(shoot(seat, before));
    typeOnTheSeat(seat, "F5");
    QTRY_VERIFY_WITH_TIMEOUT(editor.window().playSession() != nullptr, kWaitMs);
    // The game's window comes up on the output.
    QTRY_VERIFY_WITH_TIMEOUT(changedPixels(seat, before) > 640 * 480 / 4, 60000);
    QVERIFY(editor.window().playSession() != nullptr);
    // The output can show the window before the compositor hands it the keyboard (slow
    // under the sanitizers): Esc is pressed again, as a player would, until the game ends.
    for (int press = 0; press < 10 && editor.window().playSession() != nullptr; ++press) {
      typeOnTheSeat(seat, "Escape");
      for (int waited = 0; waited < 30 && editor.window().playSession() != nullptr; ++waited) {
        QTest::qWait(100);
      }
    }
    QVERIFY(editor.window().playSession() == nullptr);
    QVERIFY2(editor.messages().isEmpty(), qPrintable(editor.messages().join(u'\n')));
  }
};

}  // namespace
}  // namespace dv::test

QTEST_MAIN(dv::test::WaylandEditorTest)
#include "wayland_editor_test.moc"
