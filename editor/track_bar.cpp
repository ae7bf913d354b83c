/*
 * Creates the window's top row at fixed positions: the name box and three picture buttons, plus
 * four shortcuts on the window. It returns them all in a TrackBar for the window to connect.
 */
#include "track_bar.hpp"

#include <QComboBox>
#include <QFontDatabase>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>

#include "editor_text.hpp"

namespace dv {

namespace {

// "Courier New" 12 pt where installed, else a monospace font that has Cyrillic.
QFont trackNameFont() {
  const QStringList families = QFontDatabase::families();
  // The first installed family in this order wins, with names compared regardless of case.
  for (const char* family : {"Courier New", "DejaVu Sans Mono", "PT Mono"}) {
    if (families.contains(QString::fromLatin1(family), Qt::CaseInsensitive)) {
      return QFont(QString::fromLatin1(family), 12);
    }
  }
  // Otherwise the system's fixed-width font is used, at the same 12 points.
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPointSize(12);
  return font;
}

QPushButton* pictureButton(QWidget* parent, const char* name, const QIcon& picture,
                           const QString& tooltip, int x) {
  auto* button = new QPushButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  // Every button sits 8 pixels down and measures 41 by 25. Callers place them 48 apart at 664, 712
  // and 760, right of the name box, which ends at 649.
  button->setGeometry(x, 8, 41, 25);
  button->setIcon(picture);
  button->setIconSize(QSize(16, 16));
  button->setToolTip(tooltip);
  return button;
}

}  // namespace

TrackBar buildTrackBar(QWidget* window, const EditorPictures& pictures) {
  auto* fl = new QComboBox(window);
  fl->setObjectName(QStringLiteral("fl"));
  fl->setGeometry(8, 8, 641, 26);
  fl->setEditable(true);
  // Enter does not add the typed name to the list.
  fl->setInsertPolicy(QComboBox::NoInsert);
  fl->setCompleter(nullptr);  // what the user typed is the name, never a longer one
  fl->setFont(trackNameFont());

  fl->setFocusPolicy(Qt::ClickFocus);
  fl->setToolTip(qtr("Имя уровня: щёлкните здесь или нажмите F2, чтобы ввести его."));

  const auto keys = [window](QKeyCombination combination) {
    return new QShortcut(QKeySequence(combination), window);
  };
  // Filled in member order: fl, the three buttons, then Ctrl+O, Ctrl+S, Ctrl+N and F2.
  TrackBar bar{
      fl,
      pictureButton(window, "opn", pictures.open, qtr("Открыть (Ctrl+O)"), 664),
      pictureButton(window, "save", pictures.save, qtr("Сохранить (Ctrl+S)"), 712),
      pictureButton(window, "new", pictures.new_level, qtr("Новый уровень (Ctrl+N)"), 760),
      keys(Qt::CTRL | Qt::Key_O),
      keys(Qt::CTRL | Qt::Key_S),
      keys(Qt::CTRL | Qt::Key_N),
      keys(QKeyCombination(Qt::Key_F2)),
  };
  bar.opn->setEnabled(false);
  bar.save->setEnabled(false);
  return bar;
}

}  // namespace dv
