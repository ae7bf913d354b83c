/*
 * Runs the solver on a scratch copy of the grid and turns how it ended into a CheckAnswer. The
 * free functions read its exit code, standard output and standard error; LevelCheck owns the
 * process, the scratch track and a clock. Both process signals are queued, and report lets only
 * the first answer through.
 */
#include "level_check.hpp"

#include <QJsonDocument>
#include <QJsonObject>
#include <utility>

#include "editor_text.hpp"

namespace dv {

namespace {

// Without a step limit of its own the search ends only at the time limit or with an answer.
constexpr const char* kMaxSteps = "60000";
// What one search may hold, in MB: the live check and F6 may run at once, 1 GB together.
constexpr const char* kMaxMemoryMb = "512";

}  // namespace

QString stepsWord(int n) {
  // TRANSLATORS: the word after a count of steps ("21 steps"): a counted text, one form for
  // each of your language's plural forms.
  return qtrn("шаг", "шага", "шагов", n);
}

// Only the first line starting with "route:" is read, and one bad pair drops the whole route.
// Example: "route: 0,0  1,0" simplifies to two pairs and gives (0,0), (1,0); "route: 3" has one
// part, so x_ok stays false and the result is empty.
QList<QPoint> readRoute(const QByteArray& err) {
  for (const QByteArray& line : err.split('\n')) {
    const QByteArray text = line.trimmed();
    if (!text.startsWith("route:")) continue;
    QList<QPoint> route;
    for (const QByteArray& pair : text.mid(6).simplified().split(' ')) {
      if (pair.isEmpty()) continue;
      const QList<QByteArray> xy = pair.split(',');
      bool x_ok = false, y_ok = false;
      const int x = xy.size() == 2 ? xy[0].toInt(&x_ok) : -1;
      const int y = xy.size() == 2 ? xy[1].toInt(&y_ok) : -1;
      if (!x_ok || !y_ok || x < 0 || y < 0 || x >= kGridSide || y >= kGridSide) return {};
      route.append(QPoint(x, y));
    }
    return route;
  }
  return {};
}

// Counts each character outside parentheses that is not a blank, plus one for each closing
// parenthesis. Example: "ab (cd) e" counts a, b, the group and e, which is 4 steps.
int recordingSteps(const QByteArray& recording) {
  int steps = 0;
  bool in_group = false;
  for (const char c : recording) {
    if (c == '(') {
      in_group = true;
    } else if (c == ')') {
      in_group = false;
      ++steps;
    } else if (!in_group && c != ' ' && c != '\t' && c != '\r' && c != '\n') {
      ++steps;
    }
  }
  return steps;
}

CheckAnswer readCheckAnswer(int exit_code, QProcess::ExitStatus status, const QByteArray& out,
                            const QByteArray& err) {
  CheckAnswer answer;
  const QString said = QString::fromLocal8Bit(err).trimmed();
  // A crash leaves the outcome at kFailed, whatever the exit code is.
  if (status != QProcess::NormalExit) {
    answer.detail = qtr("проверка завершилась аварийно");
    return answer;
  }
  switch (exit_code) {
    case 0:
      answer.outcome = CheckOutcome::kWinnable;
      answer.recording = out;
      answer.steps = recordingSteps(out);
      answer.route = readRoute(err);
      // A zero exit with no step counted is treated as a failure, not a win.
      if (answer.steps == 0) {
        answer.outcome = CheckOutcome::kFailed;
        answer.detail = qtr("решение пришло пустым");
      }
      return answer;
    case 1:
      answer.outcome = CheckOutcome::kUnwinnable;
      answer.why = readUnwinnableReason(err);
      return answer;
    case 2:
      // Exit 2 counts as undecided only when standard error says "gave up"; any other exit 2 stays
      // kFailed, with that text as its detail.
      if (said.contains(QStringLiteral("gave up"))) {
        answer.outcome = CheckOutcome::kUndecided;
      } else {
        answer.detail = said;
      }
      return answer;
    case 3: {
      // Only the last output line is parsed as JSON; its "description" becomes the detail, which
      // is empty if that line is not a JSON object.
      const QByteArray last = out.trimmed().split('\n').last();
      const QJsonObject error = QJsonDocument::fromJson(last).object();
      answer.outcome = CheckOutcome::kNotALevel;
      answer.detail = error.value(QStringLiteral("description")).toString();
      return answer;
    }
    // Any other code stays kFailed; the detail is the code, followed by the standard error after a
    // colon when that has text.
    default:
      answer.detail = qtr("код завершения %1").arg(exit_code);
      if (!said.isEmpty()) answer.detail += QStringLiteral(": ") + said;
      return answer;
  }
}

QString checkAnswerText(const CheckAnswer& answer, int seconds) {
  switch (answer.outcome) {
    case CheckOutcome::kWinnable:
      return qtr("Уровень проходим: самое короткое прохождение — %1 %2.")
          .arg(answer.steps)
          .arg(stepsWord(answer.steps));
    case CheckOutcome::kUnwinnable:
      return unwinnableText(answer.why);
    case CheckOutcome::kUndecided:
      return qtr("За %1 с проверка не успела ни найти прохождение, ни доказать, что его нет.")
          .arg(seconds);
    case CheckOutcome::kNotALevel:
      return qtr("Игра не может загрузить этот уровень: %1").arg(answer.detail);
    case CheckOutcome::kFailed:
      break;
  }
  return qtr("Проверка не удалась: %1").arg(answer.detail);
}

LevelCheck::LevelCheck(QString solver, const TrackGrid& grid, int seconds, QObject* parent)
    : QObject(parent),
      solver_(std::move(solver)),
      grid_reason_(gridReason(grid)),
      scratch_(std::make_unique<ScratchTrack>(grid)),
      seconds_(seconds) {
  // Standard input is the null device, so the solver reads nothing from the editor.
  process_.setStandardInputFile(QProcess::nullDevice());
  connect(
      &process_, &QProcess::finished, this,
      [this](int code, QProcess::ExitStatus status) {
        CheckAnswer answer = readCheckAnswer(code, status, process_.readAllStandardOutput(),
                                             process_.readAllStandardError());
        // Scratch paths are taken out of the detail so that the message does not show the
        // temporary folder.
        answer.detail = scratch_->withoutPaths(answer.detail);
        report(withGridReason(answer));
      },
      Qt::QueuedConnection);
  connect(
      &process_, &QProcess::errorOccurred, this,
      [this](QProcess::ProcessError error) {
        // Other process errors are left to the finished handler; only a failure to start ends the
        // check here.
        if (error != QProcess::FailedToStart) return;
        CheckAnswer answer;
        answer.detail = qtr("не удалось запустить «%1»: %2").arg(solver_, process_.errorString());
        report(answer);
      },
      Qt::QueuedConnection);
}

LevelCheck::~LevelCheck() {
  cancel();
}

void LevelCheck::start() {
  clock_.start();
  // An unwritten scratch track still reports once, through the event loop, so finished() never
  // comes from inside start().
  if (!scratch_->ok()) {
    CheckAnswer answer;
    answer.detail = qtr("не удалось записать уровень во временную папку");
    QMetaObject::invokeMethod(
        this, [this, answer] { report(answer); }, Qt::QueuedConnection);
    return;
  }
  process_.start(solver_,
                 {scratch_->trackPath(), QStringLiteral("--time"), QString::number(seconds_),
                  QStringLiteral("--max-steps"), QString::fromLatin1(kMaxSteps),
                  QStringLiteral("--max-memory"), QString::fromLatin1(kMaxMemoryMb)},
                 QIODevice::ReadOnly);
}

void LevelCheck::cancel() {
  done_ = true;
  // Disconnecting first keeps the kill from producing an answer, and done_ also stops an answer
  // that start() has already queued. waitForFinished(-1) waits with no limit, so the process is
  // reaped before this returns.
  disconnect(&process_, nullptr, this, nullptr);
  if (process_.state() == QProcess::NotRunning) return;
  process_.kill();
  process_.waitForFinished(-1);
}

// The game plays a grid without a player with one on the top left cell, so the solver may
// find a way through it; the grid's own reason comes first whatever the solver said, unless
// the game could not load the grid at all or the check failed.
CheckAnswer LevelCheck::withGridReason(CheckAnswer answer) const {
  if (!grid_reason_ || answer.outcome == CheckOutcome::kNotALevel ||
      answer.outcome == CheckOutcome::kFailed)
    return answer;
  CheckAnswer unwinnable;
  unwinnable.outcome = CheckOutcome::kUnwinnable;
  unwinnable.why = *grid_reason_;
  return unwinnable;
}

void LevelCheck::report(const CheckAnswer& answer) {
  // Only the first answer is emitted; any later one, and any after cancel(), is dropped.
  if (done_) return;
  done_ = true;
  emit finished(answer);
}

}  // namespace dv
