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
#include "live_check.hpp"
#include "message_sink.hpp"

namespace dv::test {

namespace {

// One widget text checked in both languages: the objectName to find, the Qt property to read from
// it, the text expected in the C and Russian locales, and the text expected from the English
// catalogue.
struct Shown {
  const char* object;
  const char* property;
  const char* russian;
  const char* english;
};

// Each row is looked up by objectName in textsFollowTheLocale, so renaming a widget fails the
// QVERIFY2 on a null object rather than the comparison; multi-line tooltips must match to the last
// newline and quotation mark.
const Shown kShown[] = {
    {"frm1", "title", "Текстурки", "Terrain"},
    {"frm3", "title", "Герои", "Characters"},
    {"obj(4)", "text", "Железная руда", "Iron ore"},
    {"obj(5)", "text", "Выход", "Exit"},
    {"chrr(0)", "text", "Убрать героя", "No character"},
    {"opn", "toolTip", "Открыть (Ctrl+O)", "Open (Ctrl+O)"},
    {"new", "toolTip", "Новый уровень (Ctrl+N)", "New level (Ctrl+N)"},
    {"tex(1)", "toolTip",
     "Левая кнопка ставит каменный блок, правая кнопка делает клетку пустой.\nКлавиша 2.",
     "The left button places a stone block, the right button empties the cell.\nKey: 2."},
    {"tex(0)", "toolTip", "Любая кнопка делает клетку пустой.\nКлавиша 1.",
     "Either button empties the cell.\nKey: 1."},
    {"obj(0)", "toolTip", "Любая кнопка убирает объект.\nКлавиша 4.",
     "Either button removes the object.\nKey: 4."},
    {"obj(6)", "toolTip", "Левая кнопка кладёт бомбочку, правая кнопка убирает объект.\nКлавиша 0.",
     "The left button places a bomb, the right button removes the object.\nKey: 0."},
    {"chrr(1)", "toolTip",
     "Левая кнопка ставит игрока, правая кнопка убирает героя.\nИгрок на уровне один: когда он "
     "поставлен, кисть становится «Убрать героя».\nКлавиша W.",
     "The left button places the player, the right button removes the character.\nA level has "
     "one player; once it is placed, the brush becomes “No character”.\nKey: W."},
    {"fl", "toolTip", "Имя уровня: щёлкните здесь или нажмите F2, чтобы ввести его.",
     "The level’s name: click here or press F2 to type it."},
};

// Answers of the level check: the status bar's and the full sentence.
struct Answered {
  // The outcome and reason kind that pick which sentence liveCheckText builds.
  CheckOutcome outcome;
  // Copied into both answer.steps and answer.why.steps, so it supplies the 34 of the winnable row
  // and the step 17 of the trapped row alike.
  int steps;
  UnwinnableReason::Kind why;
  const char* russian;
  const char* english;
};

// The gold row expects "(3, 5)" from the cell QPoint(2, 4) that the test sets for every row, so
// the text shows each coordinate plus one; the undecided row's "3 s" is the 3 passed to
// liveCheckText.
const Answered kAnswered[] = {
    {CheckOutcome::kWinnable, 34, UnwinnableReason::Kind::kUnknown, "Проходим: 34 шага",
     "Winnable in 34 steps"},
    {CheckOutcome::kUnwinnable, 0, UnwinnableReason::Kind::kUnknown, "Не пройти", "Not winnable"},
    {CheckOutcome::kUnwinnable, 0, UnwinnableReason::Kind::kNoExit, "Не пройти: нет выхода",
     "Not winnable: no exit"},
    {CheckOutcome::kUnwinnable, 0, UnwinnableReason::Kind::kGold,
     "Не пройти: золото (3, 5) недостижимо", "Not winnable: gold (3, 5) out of reach"},
    {CheckOutcome::kUnwinnable, 17, UnwinnableReason::Kind::kTrapped,
     "Не пройти: ловят или запирают (шаг 17)", "Not winnable: caught or trapped (step 17)"},
    {CheckOutcome::kUndecided, 0, UnwinnableReason::Kind::kUnknown, "Не решено за 3 с",
     "No answer within 3 s"},
};

}  // namespace

// Each test sets LANG, loads the catalogue through usePlayerLanguage, then reads texts; cleanup
// restores the texts as written.
class EditorLanguageTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs after every data row, so one row's locale and catalogue never reach the next: it clears
  // all four variables and installs an empty Catalogue under an empty language name.
  void cleanup() {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(name);
    useLanguage("", Catalogue());
  }

  // The de_DE row checks that a locale with no catalogue of its own still gets English, while both
  // C rows keep the Russian texts.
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
    // LANGUAGE, LC_ALL and LC_MESSAGES take precedence over LANG in locale lookup, so they are
    // cleared and LANG alone decides.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) unsetenv(name);
    setenv("LANG", locale.toUtf8().constData(), 1);
    // An empty result is expected in every row, de_DE included.
    QCOMPARE(QString::fromStdString(usePlayerLanguage({DV_LOCALE_DIR})), QString());
    // Built only after the language is chosen, so its widgets take their texts from that
    // catalogue.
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
    // The sentence may be the message itself or its informative text, so both lists are searched
    // together.
    const QString said = editor.sink().shown.join(' ') + ' ' + editor.sink().reasons.join(' ');
    QVERIFY2(said.contains(
                 english ? QStringLiteral("A level name cannot begin or end with a space.")
                         : QStringLiteral("Имя трека не может начинаться или кончаться пробелом.")),
             qPrintable(said));
  }

  void answersFollowTheLocale_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("english");
    QTest::newRow("en_US") << "en_US.UTF-8" << true;
    QTest::newRow("ru_RU") << "ru_RU.UTF-8" << false;
  }

  // These texts are built without any window, straight from a CheckAnswer.
  void answersFollowTheLocale() {
    QFETCH(QString, locale);
    QFETCH(bool, english);
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) unsetenv(name);
    setenv("LANG", locale.toUtf8().constData(), 1);
    QCOMPARE(QString::fromStdString(usePlayerLanguage({DV_LOCALE_DIR})), QString());
    for (const Answered& a : kAnswered) {
      CheckAnswer answer;
      answer.outcome = a.outcome;
      answer.steps = a.steps;
      answer.why.kind = a.why;
      // Only the kGold row shows the cell; the others ignore it.
      answer.why.cell = QPoint(2, 4);
      answer.why.steps = a.steps;
      QCOMPARE(liveCheckText(answer, 3), QString::fromUtf8(english ? a.english : a.russian));
    }
    CheckAnswer undecided;
    undecided.outcome = CheckOutcome::kUndecided;
    // The 20 passed here is the limit shown as "20 s".
    QCOMPARE(checkAnswerText(undecided, 20),
             english ? QStringLiteral("No answer within 20 s: the check found no way through, but "
                                      "could not prove there is none.")
                     : QStringLiteral("За 20 с проверка не успела ни найти прохождение, ни "
                                      "доказать, что его нет."));
    // The system's own texts: the plain one reads plainly, the joke stays a joke.
    QCOMPARE(openFailedText(), english ? QStringLiteral("Could not open the file!")
                                       : QStringLiteral("Открытие файла не увенчалось успехом!"));
    QCOMPARE(saveFailedText(), english ? QStringLiteral("Saving has failed successfully.")
                                       : QStringLiteral("Сохранение успешно провалено."));
    QCOMPARE(replaceTrackText(QStringLiteral("x")),
             english ? QStringLiteral("The level “x” already exists. Replace it?")
                     : QStringLiteral("Трек «x» уже есть. Заменить его?"));
    QCOMPARE(untitledText(), english ? QStringLiteral("Untitled") : QStringLiteral("Без имени"));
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
    // Row names such as "C 21" keep the rows apart in QTest's output.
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
    // stepsWord has no fixed suffix rule, so English 21 and 101 are both "steps" even though
    // Russian 21 is "шаг".
    QCOMPARE(stepsWord(n), word);
  }
};

}  // namespace dv::test

// QTEST_MAIN provides the QApplication that Editor's widgets need.
QTEST_MAIN(dv::test::EditorLanguageTest)
#include "editor_language_test.moc"
