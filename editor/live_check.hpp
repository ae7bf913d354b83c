// The check that follows the grid: once a change is done (a stroke ended, an undo or redo,
// an Open, a New) and a short pause has passed with no other, the solver runs on a scratch
// copy of the grid in the background, as the level check does but with a short time limit.
// A change while it runs kills it and removes its scratch folder; so does destroying this.
// The answer is always for the grid as it stands last.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <optional>

#include "level_check.hpp"
#include "track_file.hpp"

namespace dv {

// The status text of a live check's `answer`, limited to `seconds`.
QString liveCheckText(const CheckAnswer& answer, int seconds);

class LiveCheck : public QObject {
  Q_OBJECT

 public:
  enum class Phase {
    kIdle,      // no change yet, or stopped
    kChecking,  // a change is waiting for its pause, or being checked
    kAnswered,  // answer() is for the grid as it stands
  };
  static constexpr int kDefaultSeconds = 3;
  static constexpr int kDefaultPauseMs = 250;

  explicit LiveCheck(QObject* parent = nullptr);
  ~LiveCheck() override;

  // The solver started by the next check.
  void setSolver(const QString& path) { solver_ = path; }
  void setSeconds(int seconds) { seconds_ = seconds; }
  void setPauseMs(int ms) { pause_.setInterval(ms); }
  int seconds() const { return seconds_; }

  // The grid is now `grid`. When `settled` (the change is done), a check of it starts after
  // the pause, unless this grid is already answered or being checked. While not settled (a
  // stroke goes on) the check in progress ends and none starts.
  void gridChanged(const TrackGrid& grid, bool settled);
  // Ends the check in progress and the one waiting; no answer follows until the next change.
  void stop();

  Phase phase() const { return phase_; }
  // The last answer; meaningful in kAnswered.
  const CheckAnswer& answer() const { return answer_; }
  // What the status bar says: "Проверяю…", the answer, or nothing before the first change.
  QString text() const;
  // The full sentence behind text() (checkAnswerText), empty without an answer.
  QString detail() const;
  // The solver's run in progress, or null.
  const LevelCheck* running() const { return check_; }

 signals:
  // phase() or answer() changed.
  void changed();

 private:
  void startCheck();
  void finished(const CheckAnswer& answer);
  void endCheck();
  void setPhase(Phase phase);

  QString solver_;
  int seconds_ = kDefaultSeconds;
  QTimer pause_;
  std::optional<TrackGrid> subject_;  // the grid of the check waiting, running or answered
  LevelCheck* check_ = nullptr;       // a child of this
  Phase phase_ = Phase::kIdle;
  CheckAnswer answer_;
  int answer_seconds_ = 0;  // the time limit answer_ was found under
};

}  // namespace dv
