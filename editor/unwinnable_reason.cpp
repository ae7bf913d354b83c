/*
 * Finds and words why a level cannot be won. gridReason looks at the grid itself for a missing
 * player, then a missing exit. readUnwinnableReason parses the first "why:" line of the solver's
 * error output into a kind with a cell or a step count. The two text functions turn either result
 * into a status-bar phrase or a full sentence, with cells counted from 1.
 */
#include "unwinnable_reason.hpp"

#include <QList>

#include "editor_text.hpp"
#include "format/track_format.hpp"

namespace dv {

namespace {

// "X,Y" on the grid, or nothing.
std::optional<QPoint> readCell(const QByteArray& text) {
  const QList<QByteArray> xy = text.split(',');
  bool x_ok = false, y_ok = false;
  // Anything but exactly two comma-separated parts leaves x_ok and y_ok false, so "7" or "3,4,5"
  // gives nothing. So does a coordinate outside 0 to kGridSide - 1.
  const int x = xy.size() == 2 ? xy[0].toInt(&x_ok) : -1;
  const int y = xy.size() == 2 ? xy[1].toInt(&y_ok) : -1;
  if (!x_ok || !y_ok || x < 0 || y < 0 || x >= kGridSide || y >= kGridSide) return std::nullopt;
  return QPoint(x, y);
}

// Designers count columns and rows from 1, as the cells are seen.
QString place(QPoint cell) {
  return qtr("столбец %1, строка %2").arg(cell.x() + 1).arg(cell.y() + 1);
}

// The same in the status bar's few characters: "(column, row)".
QString shortPlace(QPoint cell) {
  return QStringLiteral("(%1, %2)").arg(cell.x() + 1).arg(cell.y() + 1);
}

}  // namespace

std::optional<UnwinnableReason> gridReason(const TrackGrid& grid) {
  // The player is checked first, so a grid with neither a player nor an exit reports the missing
  // player.
  if (countCode(grid.cells_chr, kChrPlayer) == 0)
    return UnwinnableReason{UnwinnableReason::Kind::kNoPlayer, QPoint(), 0};
  if (countCode(grid.cells_obj, kObjExit) == 0)
    return UnwinnableReason{UnwinnableReason::Kind::kNoExit, QPoint(), 0};
  return std::nullopt;
}

UnwinnableReason readUnwinnableReason(const QByteArray& err) {
  using Kind = UnwinnableReason::Kind;
  for (const QByteArray& line : err.split('\n')) {
    // simplified trims the ends and collapses runs of blanks, including a CR left from CR LF. So
    // "why:  unreachable gold 3,4 " splits into exactly four words, and cell (3, 4) is shown as
    // column 4, row 5.
    const QList<QByteArray> words = line.simplified().split(' ');
    // value() gives an empty array past the end, so short lines need no range checks.
    if (words.value(0) != "why:") continue;
    UnwinnableReason reason;
    const QByteArray what = words.value(1);
    if (what == "no" && words.value(2) == "exit") {
      reason.kind = Kind::kNoExit;
    } else if (what == "unreachable" && words.size() == 4) {
      const std::optional<QPoint> cell = readCell(words[3]);
      const QByteArray object = words[2];
      // An unreadable cell makes the whole answer kUnknown, not a reason placed at the origin.
      if (!cell) return {};
      reason.cell = *cell;
      reason.kind = object == "gold"   ? Kind::kGold
                    : object == "coal" ? Kind::kCoal
                    : object == "exit" ? Kind::kExit
                                       : Kind::kUnknown;
    } else if (what == "trapped" && words.value(2) == "step") {
      bool ok = false;
      // "why: trapped step 12" gives steps 12. A missing or negative number leaves the kind
      // unknown.
      reason.steps = words.value(3).toInt(&ok);
      if (ok && reason.steps >= 0) reason.kind = Kind::kTrapped;
    }
    // Only the first "why:" line counts. One that is not understood is returned as a fresh
    // kUnknown, without any cell or steps filled in while parsing.
    return reason.kind == Kind::kUnknown ? UnwinnableReason{} : reason;
  }
  return {};
}

QString unwinnableShortText(const UnwinnableReason& reason) {
  using Kind = UnwinnableReason::Kind;
  switch (reason.kind) {
    case Kind::kNoPlayer:
      return qtr("Не пройти: нет игрока");
    case Kind::kNoExit:
      return qtr("Не пройти: нет выхода");
    case Kind::kGold:
      return qtr("Не пройти: золото %1 недостижимо").arg(shortPlace(reason.cell));
    case Kind::kCoal:
      return qtr("Не пройти: уголёк %1 недостижим").arg(shortPlace(reason.cell));
    case Kind::kExit:
      return qtr("Не пройти: выход %1 недостижим").arg(shortPlace(reason.cell));
    case Kind::kTrapped:
      return qtr("Не пройти: ловят или запирают (шаг %1)").arg(reason.steps);
    case Kind::kUnknown:
      break;
  }
  return qtr("Не пройти");
}

QString unwinnableText(const UnwinnableReason& reason) {
  using Kind = UnwinnableReason::Kind;
  switch (reason.kind) {
    case Kind::kNoPlayer:
      return qtr("Уровень не пройти: на нём нет игрока.");
    case Kind::kNoExit:
      return qtr("Уровень не пройти: на нём нет выхода.");
    case Kind::kGold:
      return qtr("Уровень не пройти: до золота (%1) игрок не доберётся никогда, даже без врагов.")
          .arg(place(reason.cell));
    case Kind::kCoal:
      return qtr("Уровень не пройти: до уголька (%1) игрок не доберётся никогда, даже без врагов.")
          .arg(place(reason.cell));
    case Kind::kExit:
      return qtr("Уровень не пройти: ни до одного выхода игрок не доберётся никогда, даже без "
                 "врагов (выход: %1).")
          .arg(place(reason.cell));
    case Kind::kTrapped:
      return qtr("Уровень не пройти: на любом пути игрока ловят или он оказывается взаперти. "
                 "Лучшая попытка закончилась на шаге %1.")
          .arg(reason.steps);
    case Kind::kUnknown:
      break;
  }
  // Without a named reason, the sentence says only that every reachable position was searched.
  return qtr(
      "Уровень не пройти: перебраны все положения, до которых может дойти игра, и ни в "
      "одном игрок не выходит с собранными золотом и углём.");
}

}  // namespace dv
