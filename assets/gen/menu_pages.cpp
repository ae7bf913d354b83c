// The menu's overlays: the item strip, the level list and the four pages. Every text is
// anti-aliased against the part of the glow it is drawn over.
#include <algorithm>

#include "screens.hpp"
#include "text.hpp"

namespace dv::art {
namespace {

constexpr int kRow = 29;

// Where the menu draws each overlay (see screens.hpp).
constexpr int kItemX = 235, kItemTop = 240, kItemColumn = 170;
constexpr int kListX = 132, kListTop = 80, kListColumn = 370, kListDrawn = 376;

int rowTop(const Face& face, int row) {
  return row * kRow + (kRow - face.lineHeight()) / 2;
}

// A page: lines centred on x = 320, laid out from the top; an empty text is a gap.
enum class Style { kHeading, kText, kHint, kGap };
struct Line {
  Style style;
  std::string text;
};

Image page(const Image& glow, int top, const std::vector<Line>& lines) {
  Overlay o(640, 480, [&](int x, int y) { return glow.at(x, y); });
  Face heading(Weight::kBold, 30), text(Weight::kRegular, 22), hint(Weight::kRegular, 18);
  int y = top;
  for (const Line& l : lines) {
    switch (l.style) {
      case Style::kHeading:
        o.highlightedCentred(heading, l.text, 320, y);
        y += heading.lineHeight() + 6;
        break;
      case Style::kText:
        o.centred(text, l.text, 320, y, kMenuGrey);
        y += text.lineHeight();
        break;
      case Style::kHint:
        o.centred(hint, l.text, 320, y, kMenuGrey);
        y += hint.lineHeight();
        break;
      case Style::kGap:
        y += 16;
        break;
    }
  }
  return o.result();
}

}  // namespace

const std::vector<std::string>& levelNames() {
  static const std::vector<std::string> names = {
      "1 - Первый заход.",
      "2 - Кладовая угля.",
      "3 - Бомбочки.",
      "4 - Враги наступают.",
      "5 - Погоня.",
      "6 - Разрушенная шахта.",
      "7 - Забег по лабиринту.",
      "8 - Битва со стражами.",
      "9 - Золотая комната.",
  };
  return names;
}

Image makeItemStrip(const Image& glow) {
  // Both columns stand at the same place on screen.
  Overlay o(340, 116,
            [&](int x, int y) { return glow.at(kItemX + x % kItemColumn, kItemTop + y); });
  Face face(Weight::kBold, 22);
  const char* items[] = {"Новая игра", "Справка", "Об игре", "Выход"};
  for (int r = 0; r < 4; ++r) {
    o.centred(face, items[r], kItemColumn / 2, rowTop(face, r), kMenuGrey);
    o.highlightedCentred(face, items[r], kItemColumn + kItemColumn / 2, rowTop(face, r));
  }
  return o.result();
}

Image makeLevelList(const Image& glow) {
  // A column's 370 source pixels are stretched onto 376 on screen.
  Overlay o(752, 270, [&](int x, int y) {
    const int in_column = x < kListColumn ? x : x - kListColumn;
    const int sx = kListX + std::min(kListDrawn - 1, in_column * kListDrawn / kListColumn);
    return glow.at(sx, std::min(479, kListTop + y));
  });
  Face face(Weight::kBold, 21);
  int widest = 0;
  for (const auto& n : levelNames()) widest = std::max(widest, face.width(n));
  const int left = (kListColumn - widest) / 2;  // the list's block centred, names aligned left
  for (int k = 0; k < 9; ++k) {
    o.text(face, levelNames()[k], left, rowTop(face, k), kMenuGrey);
    o.highlighted(face, levelNames()[k], kListColumn + left, rowTop(face, k));
  }
  return o.result();
}

Image makeLevelFrame(const Image& glow) {
  Overlay o(640, 480, [&](int x, int y) { return glow.at(x, y); });
  Face heading(Weight::kBold, 30), text(Weight::kRegular, 20);
  o.highlightedCentred(heading, "ВЫБЕРИТЕ УРОВЕНЬ", 320, 28);
  int y = 370;
  for (const char* line : {"Нажмите клавишу,", "соответствующую номеру уровня.", "ESC - назад."}) {
    o.centred(text, line, 320, y, kMenuGrey);
    y += text.lineHeight();
  }
  return o.result();
}

Image makeAboutPage(const Image& glow) {
  return page(glow, 84,
              {{Style::kHeading, "ГЛУБОКАЯ ЖИЛА"},
               {Style::kText, "версия 1.0"},
               {Style::kGap, ""},
               {Style::kText, "Игра, уровни и рисунки:"},
               {Style::kText, "игровая мастерская «Штольня»."},
               {Style::kText, "Сделано на C++ и SDL2 для Linux."},
               {Style::kGap, ""},
               {Style::kHeading, "Приятной игры!"},
               {Style::kGap, ""},
               {Style::kGap, ""},
               {Style::kHint, "Нажмите Ввод для продолжения."}});
}

Image makeHelpPage(const Image& glow) {
  return page(glow, 40,
              {{Style::kHeading, "СПРАВКА ПО ИГРЕ"},
               {Style::kText, "Ваша задача на уровнях - собрать"},
               {Style::kText, "все золото и весь уголек, после чего"},
               {Style::kText, "направляться к выходу."},
               {Style::kText, "Остерегайтесь врагов!"},
               {Style::kGap, ""},
               {Style::kHeading, "УПРАВЛЕНИЕ"},
               {Style::kText, "Стрелки - Управление героем."},
               {Style::kText, "R - Повторить уровень."},
               {Style::kText, "P - Пауза, снять с паузы."},
               {Style::kText, "ESC - Выход в меню"},
               {Style::kGap, ""},
               {Style::kHint, "Нажмите Ввод для продолжения."}});
}

Image makeVictoryPage(const Image& glow) {
  return page(glow, 44,
              {{Style::kHeading, "ПОЗДРАВЛЯЮ!"},
               {Style::kText, "Вы полностью прошли игру и"},
               {Style::kText, "спаслись из сумасшедшей шахты!"},
               {Style::kGap, ""},
               {Style::kText, "В награду вы узнаете секретные"},
               {Style::kText, "клавиши, которые можно использовать"},
               {Style::kText, "во время игры:"},
               {Style::kGap, ""},
               {Style::kText, "? - Сумасшедшие охотники - вкл/выкл."},
               {Style::kText, "K - Убивает всех врагов на уровне."},
               {Style::kText, "> - Переход на следующий уровень."},
               {Style::kText, "< - Переход на предыдущий уровень."},
               {Style::kGap, ""},
               {Style::kHint, "Нажмите Ввод для продолжения."}});
}

}  // namespace dv::art
