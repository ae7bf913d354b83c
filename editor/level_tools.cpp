/*
 * Runs the test-play and the level check as child sessions, finding the game and the solver in the
 * programs folder. busy() blocks each action while either is running. A check runs behind a
 * window-modal progress dialog that a 100 ms timer advances. When a check finds the level
 * winnable, the answer can lead straight into a test-play that replays the solver's recording,
 * using the check's own scratch folder. Grid changes pass to the live check, and the solver path
 * is looked up again on each change, so a new programs folder takes effect at once.
 */
#include "level_tools.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProgressDialog>
#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "editor_text.hpp"
#include "level_check.hpp"
#include "live_check.hpp"
#include "message_sink.hpp"
#include "play_session.hpp"
#include "scratch_track.hpp"

namespace dv {

namespace {

// Where the game and the solver are, relative to the editor's folder: beside it in the build
// and in a portable copy; under their installed names, or in the package's private helper
// folder, in an installed copy.
const char* const kGameProgram[] = {"DEEP_VEIN", "deep-vein"};
const char* const kSolverProgram[] = {"dv_solve", "../lib/deep-vein/dv_solve"};

// The first of `names` that is an executable file in `folder`; the first name when none is
// (starting it then fails with the usual message).
template <std::size_t N>
QString findProgram(const QString& folder, const char* const (&names)[N]) {
  // Example: with names {"dv_solve", "../lib/deep-vein/dv_solve"}, it tries folder/dv_solve first
  // and then folder/../lib/deep-vein/dv_solve.
  const QDir dir(folder);
  for (const char* name : names) {
    const QFileInfo candidate(dir.filePath(QString::fromLatin1(name)));
    if (candidate.isFile() && candidate.isExecutable()) return candidate.absoluteFilePath();
  }
  return dir.filePath(QString::fromLatin1(names[0]));
}

}  // namespace

// The window is the QObject parent, so this object goes with the window. The live check is a child
// of this object.
LevelTools::LevelTools(QWidget* window, MessageSink& messages)
    : QObject(window),
      window_(window),
      messages_(messages),
      programs_(QCoreApplication::applicationDirPath()),
      live_(new LiveCheck(this)) {}

// Defined here, where LevelCheck is a complete type, because the header only declares it but holds
// a unique_ptr to it.
LevelTools::~LevelTools() = default;

// for_play only chooses the wording. A running play or check blocks both actions.
bool LevelTools::busy(bool for_play) {
  if (play_ != nullptr) {
    emit said(for_play ? qtr("Пробная игра уже идёт.")
                       : qtr("Идёт пробная игра: проверить уровень можно после неё."));
    return true;
  }
  if (check_) {
    emit said(for_play ? qtr("Идёт проверка уровня: сыграть можно после неё.")
                       : qtr("Проверка уровня уже идёт."));
    return true;
  }
  return false;
}

void LevelTools::followGrid(const TrackGrid& grid, bool settled) {
  live_->setSolver(findProgram(programs_, kSolverProgram));
  live_->gridChanged(grid, settled);
}

void LevelTools::playLevel(const TrackGrid& grid) {
  if (busy(true)) return;
  // The level is written to a scratch track before anything starts. A write failure goes to the
  // message sink, not to said().
  auto scratch = std::make_unique<ScratchTrack>(grid);
  if (!scratch->ok()) {
    messages_.showError(
        qtr("Пробная игра не удалась: не удалось записать уровень во временную папку."));
    return;
  }
  // An empty recording means a plain test-play with no replay.
  startPlay(std::move(scratch), {});
}

void LevelTools::startPlay(std::unique_ptr<ScratchTrack> scratch, const QString& recording) {
  // Guards the route from checkFinished, so a second session never overwrites play_.
  if (play_ != nullptr) return;
  play_ =
      new PlaySession(findProgram(programs_, kGameProgram), std::move(scratch), recording, this);
  // The game's own report (a track it refuses, say) comes as the reason below the message.
  connect(play_, &PlaySession::ended, this, [this](const QString& problem, const QString& report) {
    // deleteLater is needed because this runs inside the session's own signal. Clearing play_ lets
    // busy() allow the next action. An empty problem means the game ended without failing, so
    // nothing is shown.
    play_->deleteLater();
    play_ = nullptr;
    if (!problem.isEmpty()) messages_.showError(qtr("Пробная игра не удалась: ") + problem, report);
  });
  play_->start();
}

void LevelTools::checkLevel(const TrackGrid& grid) {
  if (busy(false)) return;
  check_ =
      std::make_unique<LevelCheck>(findProgram(programs_, kSolverProgram), grid, check_seconds_);
  connect(check_.get(), &LevelCheck::finished, this, &LevelTools::checkFinished);

  // Example: the default 20 seconds gives the dialog a range of 0 to 20000.
  const int limit_ms = check_seconds_ * 1000;
  check_dialog_ =
      new QProgressDialog(qtr("Ищу прохождение уровня (не дольше %1 с)…").arg(check_seconds_),
                          qtr("Отмена"), 0, limit_ms, window_);
  check_dialog_->setObjectName(QStringLiteral("check"));
  check_dialog_->setWindowTitle(QStringLiteral("DEEP VEIN - EDITOR"));
  check_dialog_->setWindowModality(Qt::WindowModal);
  // With auto-close and auto-reset off, reaching the maximum leaves the dialog in place until the
  // answer arrives. A minimum duration of 0 shows it immediately.
  check_dialog_->setAutoClose(false);
  check_dialog_->setAutoReset(false);
  check_dialog_->setMinimumDuration(0);
  check_dialog_->setValue(0);
  connect(check_dialog_, &QProgressDialog::canceled, this, &LevelTools::cancelCheck);
  check_ticks_ = new QTimer(this);
  // The elapsed time is clamped, so the bar stays within range if the solver runs past its limit.
  connect(check_ticks_, &QTimer::timeout, this, [this, limit_ms] {
    if (check_ && check_dialog_ != nullptr)
      check_dialog_->setValue(static_cast<int>(std::min<qint64>(check_->elapsedMs(), limit_ms)));
  });
  check_ticks_->start(100);
  check_->start();
  check_dialog_->show();
}

// Safe to call repeatedly, since each pointer is tested and then cleared. Disconnecting first
// keeps the dying dialog from reaching cancelCheck.
void LevelTools::closeCheckDialog() {
  if (check_ticks_ != nullptr) {
    check_ticks_->stop();
    check_ticks_->deleteLater();
    check_ticks_ = nullptr;
  }
  if (check_dialog_ != nullptr) {
    disconnect(check_dialog_, nullptr, this, nullptr);
    check_dialog_->hide();
    check_dialog_->deleteLater();
    check_dialog_ = nullptr;
  }
}

void LevelTools::cancelCheck() {
  closeCheckDialog();
  if (!check_) return;
  // The process is cancelled before the check object is destroyed.
  check_->cancel();
  check_.reset();
}

// Runs inside the check's own signal: the check object goes only once control is back in the
// event loop.
void LevelTools::checkFinished(const CheckAnswer& answer) {
  closeCheckDialog();
  // release() rather than reset() because control is still inside the check's signal. The pointer
  // stays valid until the event loop runs, which is why seconds() and takeScratch() still work
  // below.
  LevelCheck* check = check_.release();
  check->deleteLater();
  const QString text = checkAnswerText(answer, check->seconds());
  switch (answer.outcome) {
    case CheckOutcome::kWinnable:
      // The route is reported for every winnable answer, whatever showCheckAnswer returns.
      emit routeFound(answer.route);
      if (messages_.showCheckAnswer(text, true)) {
        std::unique_ptr<ScratchTrack> scratch = check->takeScratch();
        // The recording is written as level.win into the check's scratch folder, beside the track
        // it solved. An empty returned path means the write failed.
        const QString recording = scratch->write(QStringLiteral("level.win"), answer.recording);
        if (recording.isEmpty()) {
          messages_.showError(
              qtr("Пробная игра не удалась: не удалось записать прохождение во временную папку."));
          return;
        }
        // busy() kept any test-play from starting during the check, so play_ is normally null
        // here.
        startPlay(std::move(scratch), recording);
      }
      break;
    case CheckOutcome::kUnwinnable:
    case CheckOutcome::kUndecided:
    case CheckOutcome::kNotALevel:
      messages_.showCheckAnswer(text, false);
      break;
    case CheckOutcome::kFailed:
      messages_.showError(text);
      break;
  }
}

}  // namespace dv
