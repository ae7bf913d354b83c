#include "brush_palette.hpp"

#include <QButtonGroup>
#include <QGroupBox>
#include <QKeySequence>
#include <QRadioButton>
#include <QShortcut>

#include "editor_text.hpp"
#include "paint_rules.hpp"

namespace dv {

namespace {

// Option ids in the one exclusive group: tex(0..2), then obj(0..6), then chrr(0..3).
constexpr int kTexFirst = 0;
constexpr int kObjFirst = 3;
constexpr int kChrFirst = 10;
constexpr int kOptionCount = 14;

// What a left click with each option's brush does to a cell, by option id.
const char* const kLeftClickDoes[kOptionCount] = {
    trNoop("делает клетку пустой"), trNoop("ставит каменный блок"), trNoop("ставит лестницу"),
    trNoop("убирает объект"),       trNoop("кладёт бонус"),         trNoop("кладёт уголёк"),
    trNoop("кладёт золото"),        trNoop("кладёт железную руду"), trNoop("ставит выход"),
    trNoop("кладёт бомбочку"),      trNoop("убирает героя"),        trNoop("ставит игрока"),
    trNoop("ставит стража"),        trNoop("ставит охотника"),
};

// The limit of each character option, on a line of its own; null for none.
const char* const kCharacterLimit[4] = {
    nullptr,
    trNoop("Игрок на уровне один: когда он поставлен, кисть становится «Убрать героя»."),
    trNoop("Стражей на уровне не больше 60."),
    trNoop("Охотников на уровне не больше 60."),
};

// The key of each option, by option id: the digits for terrain and objects, then the row
// below them for the characters, in the palette's order from the top.
const Qt::Key kOptionKeys[kOptionCount] = {
    Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_5, Qt::Key_6, Qt::Key_7,
    Qt::Key_8, Qt::Key_9, Qt::Key_0, Qt::Key_Q, Qt::Key_W, Qt::Key_E, Qt::Key_R,
};

// The options whose left click does what the right click does with any brush of their
// layer: each layer's first, the one that empties it.
bool emptiesItsLayer(int id) {
  return id == kTexFirst || id == kObjFirst || id == kChrFirst;
}

// What a right click does with a brush of each layer.
QString rightClickDoes(int id) {
  if (id >= kChrFirst) return qtr("правая кнопка убирает героя");
  if (id >= kObjFirst) return qtr("правая кнопка убирает объект");
  return qtr("правая кнопка делает клетку пустой");
}

QString optionClickDoes(int id) {
  if (emptiesItsLayer(id)) return qtr("Любая кнопка %1.").arg(qtr(kLeftClickDoes[id]));
  return qtr("Левая кнопка %1, %2.").arg(qtr(kLeftClickDoes[id]), rightClickDoes(id));
}

// What a click does with the option's brush, its limit, and the key that chooses it, each
// on a line of its own.
QString optionTip(int id) {
  QString tip = optionClickDoes(id);
  if (id >= kChrFirst && kCharacterLimit[id - kChrFirst] != nullptr) {
    tip += u'\n' + qtr(kCharacterLimit[id - kChrFirst]);
  }
  return tip + u'\n' +
         qtr("Клавиша %1.").arg(QKeySequence(kOptionKeys[id]).toString(QKeySequence::NativeText));
}

int idOf(Brush brush) {
  switch (brush.kind) {
    case BrushKind::kTex:
      return kTexFirst + brush.code;
    case BrushKind::kObj:
      return kObjFirst + brush.code;
    case BrushKind::kChr:
      return kChrFirst + brush.code;
    case BrushKind::kNone:
      break;
  }
  return -1;
}

Brush brushOf(int id) {
  if (id >= kChrFirst) return {BrushKind::kChr, static_cast<std::uint8_t>(id - kChrFirst)};
  if (id >= kObjFirst) return {BrushKind::kObj, static_cast<std::uint8_t>(id - kObjFirst)};
  return {BrushKind::kTex, static_cast<std::uint8_t>(id - kTexFirst)};
}

void frame(QWidget* parent, const char* name, const QString& caption, QRect place) {
  auto* box = new QGroupBox(caption, parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setGeometry(place);
}

}  // namespace

BrushPalette::BrushPalette(QWidget* window)
    : QObject(window), window_(window), options_(new QButtonGroup(this)) {
  frame(window, "frm1", qtr("Текстурки"), QRect(656, 40, 145, 97));
  frame(window, "frm", qtr("Объекты"), QRect(656, 152, 145, 193));
  frame(window, "frm3", qtr("Герои"), QRect(656, 352, 145, 121));

  // The options lie over the frames but belong to the window: one group for all fourteen.
  options_->setExclusive(true);
  const QString tex_captions[] = {qtr("Пустота"), qtr("Каменный блок"), qtr("Лестница")};
  for (int i = 0; i < 3; ++i) addOption(kTexFirst + i, tex_captions[i], 664, 56 + 24 * i, 129);
  const QString obj_captions[] = {qtr("Нет объекта"),   qtr("Бонус"),
                                  qtr("Уголёк"),        qtr("Золото"),
                                  qtr("Железная руда"), qtrc("editor object", "Выход"),
                                  qtr("Бомбочка")};
  for (int i = 0; i < 7; ++i) {
    addOption(kObjFirst + i, obj_captions[i], 664, 168 + 24 * i, i >= 5 ? 113 : 129);
  }
  const QString chr_captions[] = {qtr("Убрать героя"), qtr("Игрок"), qtr("Страж"), qtr("Охотник")};
  for (int i = 0; i < 4; ++i) {
    chrr_[i] = addOption(kChrFirst + i, chr_captions[i], 664, 368 + 24 * i, i == 0 ? 121 : 129);
  }
  connect(options_, &QButtonGroup::idClicked, this, &BrushPalette::optionClick);
}

QRadioButton* BrushPalette::addOption(int id, const QString& caption, int x, int y, int width) {
  static const char* const kGroups[] = {"tex", "obj", "chrr"};
  const int group = id >= kChrFirst ? 2 : id >= kObjFirst ? 1 : 0;
  auto* option = new QRadioButton(caption, window_);
  option->setObjectName(
      QStringLiteral("%1(%2)").arg(QString::fromLatin1(kGroups[group])).arg(brushOf(id).code));
  option->setGeometry(x, y, width, 25);
  const QKeySequence key(kOptionKeys[id]);
  option->setToolTip(optionTip(id));
  options_->addButton(option, id);
  // The key chooses the option as a click does, and only while the option is open. The
  // name box takes plain keys for its text, so typing a name chooses nothing.
  auto* shortcut = new QShortcut(key, window_);
  connect(shortcut, &QShortcut::activated, this, [this, option, id] {
    if (option->isEnabled()) chooseOption(id);
  });
  return option;
}

QString BrushPalette::clickDoes() const {
  const int id = options_->checkedId();
  if (brush_.kind == BrushKind::kNone || id < 0) return {};
  return optionTip(id);
}

void BrushPalette::optionClick(int id) {
  brush_ = brushOf(id);
  emit brushChanged();
}

void BrushPalette::chooseOption(int id) {
  options_->button(id)->setChecked(true);
  optionClick(id);
}

void BrushPalette::chooseBrush(Brush brush) {
  const int id = idOf(brush);
  if (id < 0 || id >= kOptionCount || (id == idOf(brush_) && options_->checkedId() == id)) return;
  chooseOption(options_->button(id)->isEnabled() ? id : kChrFirst);
}

void BrushPalette::syncToGrid(const TrackGrid& grid) {
  for (std::uint8_t code : {kChrPlayer, kChrGuard, kChrHunter}) {
    QRadioButton* option = chrr_[code];
    if (characterAvailable(grid, code)) {
      option->setEnabled(true);
    } else {
      closeOption(option);
      if (option->isChecked()) chooseOption(kChrFirst);
    }
  }
}

void BrushPalette::dropPlayerBrush() {
  if (chrr_[kChrPlayer]->isChecked()) chooseOption(kChrFirst);
}

void BrushPalette::closeOption(QRadioButton* option) {
  if (option->hasFocus()) chrr_[0]->setFocus();
  option->setEnabled(false);
}

}  // namespace dv
