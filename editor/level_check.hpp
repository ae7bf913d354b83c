// "Is the level winnable?": the solver (`dv_solve TRACK --time S`) run as a process on a
// scratch track of the grid. Its exit status is the answer: 0 a recording was found (on its
// standard output), 1 no state the game can reach completes the level, 2 it gave up at the
// time limit, 3 the game cannot load the track.
#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QProcess>
#include <QString>
#include <memory>
#include <optional>

#include "scratch_track.hpp"
#include "unwinnable_reason.hpp"

namespace dv {

enum class CheckOutcome {
  kWinnable,    // steps, recording
  kUnwinnable,  // the whole state space was searched
  kUndecided,   // the time limit came first
  kNotALevel,   // the game cannot load it; detail: the game's description
  kFailed,      // the solver did not run or did not answer; detail: why
};

struct CheckAnswer {
  CheckOutcome outcome = CheckOutcome::kFailed;
  int steps = 0;
  QByteArray recording;  // the solver's keys, one character per step
  QList<QPoint> route;   // the player's cell (column, row) at the start of each step
  QString detail;
  UnwinnableReason why;  // kUnwinnable: the first reason found
};

// The number of steps of a recording in the solver's alphabet: a "(...)" group is one step,
// blanks and line ends are none.
int recordingSteps(const QByteArray& recording);

// "шаг" in the plural form that follows the number `n`.
QString stepsWord(int n);

// The route the solver reports on its standard error: the line "route: x,y x,y ...", one
// cell per step. Empty when there is no such line or any cell of it is not on the grid.
QList<QPoint> readRoute(const QByteArray& err);

// The answer read from how the solver ended.
CheckAnswer readCheckAnswer(int exit_code, QProcess::ExitStatus status, const QByteArray& out,
                            const QByteArray& err);

// What the editor says about `answer` of a check limited to `seconds`.
QString checkAnswerText(const CheckAnswer& answer, int seconds);

class LevelCheck : public QObject {
  Q_OBJECT

 public:
  LevelCheck(QString solver, const TrackGrid& grid, int seconds, QObject* parent = nullptr);
  // A solver still running is killed and reaped.
  ~LevelCheck() override;

  // Starts the solver; finished() follows once, unless cancel() comes first. For a grid with
  // no player or no exit the answer is that reason (gridReason), once the solver has ended.
  void start();
  // Kills the solver and waits for it to end; finished() is not emitted.
  void cancel();

  bool running() const { return process_.state() != QProcess::NotRunning; }
  qint64 processId() const { return process_.processId(); }
  int seconds() const { return seconds_; }
  qint64 elapsedMs() const { return clock_.isValid() ? clock_.elapsed() : 0; }
  // The scratch track (and any recording written beside it), for a test-play to take over.
  std::unique_ptr<ScratchTrack> takeScratch() { return std::move(scratch_); }
  ScratchTrack* scratch() const { return scratch_.get(); }

 signals:
  void finished(const dv::CheckAnswer& answer);

 private:
  void report(const CheckAnswer& answer);
  CheckAnswer withGridReason(CheckAnswer answer) const;

  QString solver_;
  std::optional<UnwinnableReason> grid_reason_;
  std::unique_ptr<ScratchTrack> scratch_;
  int seconds_;
  QProcess process_;
  QElapsedTimer clock_;
  bool done_ = false;
};

}  // namespace dv
