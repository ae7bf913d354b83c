// The editor's texts follow the locale: the catalogue the build compiled in an English
// locale, the texts as written (Russian) in the C locale and in a Russian one.
#include <stdlib.h>

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

#include "editor_fixture.hpp"
#include "lang/catalogue.hpp"
#include "lang/text.hpp"
#include "level_check.hpp"

namespace dv::test {

namespace {

struct Shown {
  const char* object;
  const char* property;
  const char* russian;
  const char* english;
};

const Shown kShown[] = {
    {"frm1", "title", "Текстурки", "Terrain"},
    {"frm3", "title", "Герои", "Characters"},
    {"obj(4)", "text", "Железная руда", "Iron ore"},
    {"obj(5)", "text", "Выход", "Exit"},
    {"chrr(0)", "text", "Убрать героя", "No character"},
    {"opn", "toolTip", "Открыть (Ctrl+O)", "Open (Ctrl+O)"},
    {"new", "toolTip", "Новый уровень (Ctrl+N)", "New level (Ctrl+N)"},
    {"tex(1)", "toolTip",
     "Левая кнопка ставит каменный блок, правая кнопка делает клетку пустой. Клавиша 2.",
     "The left button lays a stone block, the right button empties the cell. Key: 2."},
};

}  // namespace

class EditorLanguageTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(name);
    useLanguage("", Catalogue());
  }

  void textsFollowTheLocale_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("english");
    QTest::newRow("en_US") << "en_US.UTF-8" << true;
    QTest::newRow("en_GB") << "en_GB" << true;
    QTest::newRow("de_DE, no catalogue of its own") << "de_DE.UTF-8" << true;
    QTest::newRow("C") << "C" << false;
    QTest::newRow("C.UTF-8") << "C.UTF-8" << false;
    QTest::newRow("ru_RU") << "ru_RU.UTF-8" << false;
  }

  void textsFollowTheLocale() {
    QFETCH(QString, locale);
    QFETCH(bool, english);
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) unsetenv(name);
    setenv("LANG", locale.toUtf8().constData(), 1);
    QCOMPARE(QString::fromStdString(usePlayerLanguage({DV_LOCALE_DIR})), QString());
    Editor editor;
    for (const Shown& s : kShown) {
      QObject* object = editor.window().findChild<QObject*>(QString::fromLatin1(s.object));
      QVERIFY2(object, s.object);
      QCOMPARE(object->property(s.property).toString(),
               QString::fromUtf8(english ? s.english : s.russian));
    }
    // A message made while the window works: a bad track name.
    editor.type(QStringLiteral(" x"));
    editor.save()->click();
    const QString said = editor.sink().shown.join(' ') + ' ' + editor.sink().reasons.join(' ');
    QVERIFY2(said.contains(
                 english ? QStringLiteral("A track name cannot begin or end with a space.")
                         : QStringLiteral("Имя трека не может начинаться или кончаться пробелом.")),
             qPrintable(said));
  }

  // The step count's word: Russian's three forms as written, English's two from a catalogue
  // (21 is "шаг" in Russian but "steps" in English).
  void stepsWordFollowsTheLanguagesCounting_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("word");
    const struct {
      const char* locale;
      int n;
      const char* word;
    } rows[] = {
        {"C", 1, "шаг"},
        {"C", 3, "шага"},
        {"C", 11, "шагов"},
        {"C", 21, "шаг"},
        {"C", 104, "шага"},
        {"C", 112, "шагов"},
        {"en_US.UTF-8", 1, "step"},
        {"en_US.UTF-8", 3, "steps"},
        {"en_US.UTF-8", 21, "steps"},
        {"en_US.UTF-8", 101, "steps"},
        {"en_US.UTF-8", 0, "steps"},
    };
    for (const auto& r : rows)
      QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(r.locale).arg(r.n)))
          << QString::fromLatin1(r.locale) << r.n << QString::fromUtf8(r.word);
  }

  void stepsWordFollowsTheLanguagesCounting() {
    QFETCH(QString, locale);
    QFETCH(int, n);
    QFETCH(QString, word);
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) unsetenv(name);
    setenv("LANG", locale.toUtf8().constData(), 1);
    QCOMPARE(QString::fromStdString(usePlayerLanguage({DV_LOCALE_DIR})), QString());
    QCOMPARE(stepsWord(n), word);
  }
};

}  // namespace dv::test

QTEST_MAIN(dv::test::EditorLanguageTest)
#include "editor_language_test.moc"
