// The editor on a Wayland compositor (run by on_weston.sh): its window comes up there, a
// track is saved, and F5 plays the grid in the real game, which comes up on the same
// compositor and ends on Esc typed into the compositor's keyboard.

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>

#include "editor_fixture.hpp"

namespace dv::test {
namespace {

// How many pixels of the compositor's output are black (-1 when it cannot be seen).
long blackPixels(const QString& x_display) {
  QProcess shot;
  shot.start(QStringLiteral("sh"),
             {QStringLiteral("-c"),
              QStringLiteral("xwd -root -display %1 | convert xwd:- -colorspace gray -threshold 0 "
                             "-negate -format '%[fx:round(mean*w*h)]' info:")
                  .arg(x_display)});
  if (!shot.waitForFinished(20000)) return -1;
  bool ok = false;
  const long n = shot.readAllStandardOutput().trimmed().toLong(&ok);
  return ok ? n : -1;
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
    QVERIFY(QTest::qWaitForWindowExposed(&editor.window()));
    // The compositor gives the new window its keyboard.
    QTRY_VERIFY_WITH_TIMEOUT(editor.window().isActiveWindow(), 20000);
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
    const long black_before = blackPixels(seat);
    QVERIFY(black_before >= 0);
    typeOnTheSeat(seat, "F5");
    QTRY_VERIFY_WITH_TIMEOUT(editor.window().playSession() != nullptr, 10000);
    // The game's picture (a level, mostly black) comes up on the output.
    QTRY_VERIFY_WITH_TIMEOUT(blackPixels(seat) > black_before + 640 * 480 / 4, 60000);
    QVERIFY(editor.window().playSession() != nullptr);
    typeOnTheSeat(seat, "Escape");
    QTRY_VERIFY_WITH_TIMEOUT(editor.window().playSession() == nullptr, 20000);
    QVERIFY2(editor.messages().isEmpty(), qPrintable(editor.messages().join(u'\n')));
  }
};

}  // namespace
}  // namespace dv::test

QTEST_MAIN(dv::test::WaylandEditorTest)
#include "wayland_editor_test.moc"
