// The menu's overlays: the item strip, the level list and the four pages. Every text is
// anti-aliased against the part of the glow it is drawn over.
#include <algorithm>

#include "lang/text.hpp"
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

// The widest a line of a page may be: the screen less a margin on each side.
constexpr int kPageLine = 640 - 2 * 24;

// A page: blocks of lines centred on x = 320, laid out from the top. A block's text is one or
// more lines (a line break starts the next); a line too wide for the page is wrapped at spaces.
enum class Style { kHeading, kText, kHint, kGap };
struct Block {
  Style style;
  std::string text;
};

Image page(const Image& glow, int top, const std::vector<Block>& blocks) {
  Overlay o(640, 480, [&](int x, int y) { return glow.at(x, y); });
  Face heading(Weight::kBold, 30), text(Weight::kRegular, 22), hint(Weight::kRegular, 18);
  int y = top;
  for (const Block& b : blocks) {
    if (b.style == Style::kGap) {
      y += 16;
      continue;
    }
    const Face& face = b.style == Style::kHeading ? heading : b.style == Style::kText ? text : hint;
    for (const std::string& line : wrappedLines(face, b.text, kPageLine)) {
      if (b.style == Style::kHeading) {
        o.highlightedCentred(face, line, 320, y);
        y += face.lineHeight() + 6;
      } else {
        o.centred(face, line, 320, y, kMenuGrey);
        y += face.lineHeight();
      }
    }
  }
  return o.result();
}

// A level list: nine names, grey in the left column, highlighted in the right one. A
// column's 370 source pixels are stretched onto 376 on screen.
Image levelList(const Image& glow, const std::vector<std::string>& names) {
  Overlay o(752, 270, [&](int x, int y) {
    const int in_column = x < kListColumn ? x : x - kListColumn;
    const int sx = kListX + std::min(kListDrawn - 1, in_column * kListDrawn / kListColumn);
    return glow.at(sx, std::min(479, kListTop + y));
  });
  const Face face(Weight::kBold, fittingSize(Weight::kBold, 21, names, kListColumn - 10));
  int widest = 0;
  for (const auto& n : names) widest = std::max(widest, face.width(n));
  const int left = (kListColumn - widest) / 2;  // the list's block centred, names aligned left
  for (int k = 0; k < 9; ++k) {
    o.text(face, names[k], left, rowTop(face, k), kMenuGrey);
    o.highlighted(face, names[k], kListColumn + left, rowTop(face, k));
  }
  return o.result();
}

// A level screen's frame: the heading, and beneath the list the lines of `lines`.
Image levelFrame(const Image& glow, const std::string& lines) {
  Overlay o(640, 480, [&](int x, int y) { return glow.at(x, y); });
  Face heading(Weight::kBold, 30), text(Weight::kRegular, 20);
  o.highlightedCentred(heading, tr("ВЫБЕРИТЕ УРОВЕНЬ"), 320, 28);
  int y = 370;
  for (const std::string& line : wrappedLines(text, lines, kPageLine)) {
    o.centred(text, line, 320, y, kMenuGrey);
    y += text.lineHeight();
  }
  return o.result();
}

// TRANSLATORS: the last line of the about, help and victory pages.
const char* const kGoOn = trNoop("Нажмите Ввод для продолжения.");

}  // namespace

std::vector<std::string> levelNames() {
  // TRANSLATORS: the menu's list of levels, one row each: the level's number, the key that
  // starts it, then its name. All nine must fit one column 360 pixels wide.
  return {
      tr("1 - Первый заход."),
      tr("2 - Кладовая угля."),
      tr("3 - Бомбочки."),
      tr("4 - Враги наступают."),
      tr("5 - Погоня."),
      tr("6 - Разрушенная шахта."),
      tr("7 - Забег по лабиринту."),
      tr("8 - Битва со стражами."),
      tr("9 - Золотая комната."),
  };
}

std::vector<std::string> secondLevelNames() {
  // TRANSLATORS: the level screen's second page, one row each: the level's number, then
  // its name (the digit key 1 starts level 10, 9 starts level 18). All nine must fit one
  // column 360 pixels wide.
  return {
      tr("10 - Галереи."),           tr("11 - Заминированный спуск."),
      tr("12 - Ямы для охотников."), tr("13 - Лабиринт штолен."),
      tr("14 - Свободное падение."), tr("15 - Часовые."),
      tr("16 - Развилки."),          tr("17 - Спираль."),
      tr("18 - Глубокая жила."),
  };
}

Image makeItemStrip(const Image& glow) {
  // Both columns stand at the same place on screen.
  Overlay o(340, 116,
            [&](int x, int y) { return glow.at(kItemX + x % kItemColumn, kItemTop + y); });
  // TRANSLATORS: the main menu's four items, each centred in a 170 pixels wide row.
  const std::vector<std::string> items = {tr("Новая игра"), tr("Справка"), tr("Об игре"),
                                          tr("Выход")};
  const Face face(Weight::kBold, fittingSize(Weight::kBold, 22, items, kItemColumn - 10));
  for (int r = 0; r < 4; ++r) {
    o.centred(face, items[r], kItemColumn / 2, rowTop(face, r), kMenuGrey);
    o.highlightedCentred(face, items[r], kItemColumn + kItemColumn / 2, rowTop(face, r));
  }
  return o.result();
}

Image makeLevelList(const Image& glow) {
  return levelList(glow, levelNames());
}

Image makeSecondLevelList(const Image& glow) {
  return levelList(glow, secondLevelNames());
}

Image makeLevelFrame(const Image& glow) {
  // TRANSLATORS: under the list of levels; each line break starts a line of the screen.
  return levelFrame(glow, tr("Нажмите клавишу,\nсоответствующую номеру уровня.\nESC - назад."));
}

Image makeSecondLevelFrame(const Image& glow) {
  // TRANSLATORS: under the list of levels 10 to 18 (the level screen's second page); each
  // line break starts a line of the screen. The digit keys 1 to 9 start levels 10 to 18;
  // Left, Right, Page Up and Page Down switch between the two pages.
  return levelFrame(glow, tr("Клавиши 1 - 9 - уровни 10 - 18.\n"
                             "Влево, вправо, PgUp, PgDn - другая страница.\nESC - назад."));
}

Image makeAboutPage(const Image& glow) {
  return page(glow, 84,
              {{Style::kHeading, tr("ГЛУБОКАЯ ЖИЛА")},
               {Style::kText, tr("версия 1.0")},
               {Style::kGap, ""},
               // TRANSLATORS: the about page's credits; each line break starts a line.
               {Style::kText, tr("Игра, уровни и рисунки:\nигровая мастерская «Штольня».\n"
                                 "Сделано на C++ и SDL2 для Linux.")},
               {Style::kGap, ""},
               {Style::kHeading, tr("Приятной игры!")},
               {Style::kGap, ""},
               {Style::kGap, ""},
               {Style::kHint, tr(kGoOn)}});
}

Image makeHelpPage(const Image& glow) {
  return page(glow, 40,
              {{Style::kHeading, tr("СПРАВКА ПО ИГРЕ")},
               // TRANSLATORS: the help page's goal of the game; each line break starts a line
               // (about 36 letters a line fit).
               {Style::kText, tr("Ваша задача на уровнях - собрать\n"
                                 "все золото и весь уголек, после чего\n"
                                 "направляться к выходу.\nОстерегайтесь врагов!")},
               {Style::kGap, ""},
               {Style::kHeading, tr("УПРАВЛЕНИЕ")},
               // TRANSLATORS: the help page's keys, one a line.
               {Style::kText, tr("Стрелки - Управление героем.\nR - Повторить уровень.\n"
                                 "P - Пауза, снять с паузы.\nESC - Выход в меню")},
               {Style::kGap, ""},
               {Style::kHint, tr(kGoOn)}});
}

Image makeVictoryPage(const Image& glow) {
  return page(glow, 44,
              {{Style::kHeading, tr("ПОЗДРАВЛЯЮ!")},
               // TRANSLATORS: the victory page; each line break starts a line.
               {Style::kText, tr("Вы полностью прошли игру и\nспаслись из сумасшедшей шахты!")},
               {Style::kGap, ""},
               {Style::kText, tr("В награду вы узнаете секретные\n"
                                 "клавиши, которые можно использовать\nво время игры:")},
               {Style::kGap, ""},
               // TRANSLATORS: the secret keys of the victory page, one a line.
               {Style::kText, tr("? - Сумасшедшие охотники - вкл/выкл.\n"
                                 "K - Убивает всех врагов на уровне.\n"
                                 "> - Переход на следующий уровень.\n"
                                 "< - Переход на предыдущий уровень.")},
               {Style::kGap, ""},
               {Style::kHint, tr(kGoOn)}});
}

}  // namespace dv::art
