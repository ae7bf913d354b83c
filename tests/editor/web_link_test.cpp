// "Copy web link": Ctrl+L puts the link that plays the grid on the clipboard, the site taken
// from the editor's settings.
#include "web_link.hpp"

#include <QClipboard>
#include <QGuiApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "editor_fixture.hpp"
#include "format/track_link.hpp"
#include "track_file.hpp"

namespace dv::test {

// Settings are redirected to a scratch folder before any test, so setSite and the editor read and
// write there, not in the user's own settings.
class WebLinkTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void ctrlLCopiesTheLinkOfTheGridToTheSite_data();
  void ctrlLCopiesTheLinkOfTheGridToTheSite();
  void ctrlLWorksFromTheNameBox();

 private:
  // A null site removes the key; any other string, blank included, is stored. The scope and names
  // must match the ones the editor reads, or every row would see the default site.
  static void setSite(const QString& site) {
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("deep-vein"),
                       QStringLiteral("editor"));
    if (site.isNull()) {
      settings.remove(QStringLiteral("web/site"));
    } else {
      settings.setValue(QStringLiteral("web/site"), site);
    }
  }
  // The track in a link from the clipboard, checked to start with `site` + "#track=".
  static QByteArray trackIn(const QString& link, const QString& site) {
    const QString prefix = site + QStringLiteral("#track=");
    if (!link.startsWith(prefix)) return {};
    // mid(site.size()) hands trackFromLink the part from "#track=" on. A wrong prefix or a failed
    // read gives an empty array, which fails the comparison.
    const TrackLinkResult read = trackFromLink(link.mid(site.size()).toStdString());
    return read.ok() ? QByteArray::fromStdString(read.bytes) : QByteArray();
  }

  QTemporaryDir settings_dir_;
};

void WebLinkTest::initTestCase() {
  QVERIFY(settings_dir_.isValid());
  // Set before any QSettings object is made, so every INI user setting lands in settings_dir_.
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings_dir_.path());
}

void WebLinkTest::ctrlLCopiesTheLinkOfTheGridToTheSite_data() {
  QTest::addColumn<QString>("setting");  // null: none set
  QTest::addColumn<QString>("site");     // what the link starts with
  QTest::newRow("no setting") << QString() << QStringLiteral("http://127.0.0.1:8080/");
  QTest::newRow("blank setting") << QStringLiteral("  ")
                                 << QStringLiteral("http://127.0.0.1:8080/");
  QTest::newRow("a site of its own") << QStringLiteral("https://mines.example/play/index.html")
                                     << QStringLiteral("https://mines.example/play/index.html");
  QTest::newRow("its fragment dropped") << QStringLiteral("https://mines.example/#track=AAAA")
                                        << QStringLiteral("https://mines.example/");
}

void WebLinkTest::ctrlLCopiesTheLinkOfTheGridToTheSite() {
  QFETCH(QString, setting);
  QFETCH(QString, site);
  setSite(setting);
  Editor editor;
  QVERIFY(editor.show());
  editor.choose("tex(1)");
  editor.paint(17);
  editor.choose("chrr(1)");
  editor.paint(18);
  QCOMPARE(int(editor.grid().cells_tex[17]), 1);
  // A clipboard left unchanged would still read "before" and fail the check.
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));

  QTest::keyClick(&editor.window(), Qt::Key_L, Qt::ControlModifier);

  const QString link = QGuiApplication::clipboard()->text();
  const QByteArray track = trackIn(link, site);
  // The link carries exactly the bytes writeTrack makes, and reading them back gives the same
  // grid.
  QCOMPARE(track, QByteArray::fromStdString(writeTrack(editor.grid())));
  QCOMPARE(readTrack(track.toStdString()).grid, editor.grid());
  QCOMPARE(editor.messages(), QStringList());
}

void WebLinkTest::ctrlLWorksFromTheNameBox() {
  setSite(QString());
  Editor editor;
  QVERIFY(editor.show());
  editor.choose("obj(3)");
  editor.paint(40);
  editor.type(QStringLiteral("gold"));
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));
  // Sent to the name box's line edit: Ctrl+L must work while it has focus and must leave its text
  // as it was.
  QTest::keyClick(editor.fl()->lineEdit(), Qt::Key_L, Qt::ControlModifier);
  QCOMPARE(trackIn(QGuiApplication::clipboard()->text(), QStringLiteral("http://127.0.0.1:8080/")),
           QByteArray::fromStdString(writeTrack(editor.grid())));
  QCOMPARE(editor.fl()->currentText(), QStringLiteral("gold"));
}

}  // namespace dv::test

QTEST_MAIN(dv::test::WebLinkTest)
#include "web_link_test.moc"
