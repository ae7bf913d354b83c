/*
 * Keeps a background solver run in step with the grid. Each settled grid restarts a single-shot
 * pause, and when the pause ends a LevelCheck runs on the remembered grid. Any later change
 * cancels and deletes that check first. The phase moves through idle, checking and answered.
 * text() and detail() turn the phase and the last answer into the status-bar line and its longer
 * form. An unsettled grid shows the checking phase with no subject, so nothing runs until the grid
 * settles.
 */
#include "live_check.hpp"

#include "editor_text.hpp"

namespace dv {

// kFailed, like any value outside the enum, falls through to the shared line below.
QString liveCheckText(const CheckAnswer& answer, int seconds) {
  switch (answer.outcome) {
    case CheckOutcome::kWinnable:
      return qtr("Проходим: %1 %2").arg(answer.steps).arg(stepsWord(answer.steps));
    case CheckOutcome::kUnwinnable:
      return unwinnableShortText(answer.why);
    case CheckOutcome::kUndecided:
      return qtr("Не решено за %1 с").arg(seconds);
    case CheckOutcome::kNotALevel:
      return qtr("Игра не загрузит уровень");
    case CheckOutcome::kFailed:
      break;
  }
  return qtr("Проверка не удалась");
}

LiveCheck::LiveCheck(QObject* parent) : QObject(parent) {
  pause_.setSingleShot(true);
  pause_.setInterval(kDefaultPauseMs);
  connect(&pause_, &QTimer::timeout, this, &LiveCheck::startCheck);
}

LiveCheck::~LiveCheck() {
  endCheck();
}

void LiveCheck::gridChanged(const TrackGrid& grid, bool settled) {
  // When the same grid settles again while it waits, runs or has been answered, the work already
  // done is kept rather than restarted.
  if (settled && subject_ == grid && phase_ != Phase::kIdle) return;
  endCheck();
  pause_.stop();
  if (settled) {
    subject_ = grid;
    pause_.start();
  } else {
    // With no subject, startCheck does nothing even if a timeout still arrives.
    subject_.reset();
  }
  // Entering the checking phase always emits changed(), even when already checking.
  setPhase(Phase::kChecking);
}

void LiveCheck::stop() {
  endCheck();
  pause_.stop();
  subject_.reset();
  setPhase(Phase::kIdle);
}

QString LiveCheck::text() const {
  switch (phase_) {
    case Phase::kIdle:
      return {};
    case Phase::kChecking:
      return qtr("Проверяю…");
    case Phase::kAnswered:
      break;
  }
  return liveCheckText(answer_, answer_seconds_);
}

QString LiveCheck::detail() const {
  return phase_ == Phase::kAnswered ? checkAnswerText(answer_, answer_seconds_) : QString();
}

void LiveCheck::startCheck() {
  if (!subject_) return;
  // The solver path and the time limit are taken as they are at the moment the check starts.
  check_ = new LevelCheck(solver_, *subject_, seconds_, this);
  connect(check_, &LevelCheck::finished, this, &LiveCheck::finished);
  check_->start();
}

// Runs inside the check's own signal: its process has ended, so its scratch folder goes now
// and the object once control is back in the event loop.
void LiveCheck::finished(const CheckAnswer& answer) {
  // The time limit is read before the object is released. Resetting the scratch track removes its
  // folder now rather than later.
  answer_seconds_ = check_->seconds();
  check_->takeScratch().reset();
  check_->deleteLater();
  check_ = nullptr;
  answer_ = answer;
  // The phase is set directly so that changed() is emitted exactly once.
  phase_ = Phase::kAnswered;
  emit changed();
}

void LiveCheck::endCheck() {
  if (check_ == nullptr) return;
  check_->cancel();
  // Deleted at once, unlike in finished(), because this never runs inside the check's own signal.
  delete check_;
  check_ = nullptr;
}

void LiveCheck::setPhase(Phase phase) {
  if (phase == phase_ && phase != Phase::kChecking) return;
  phase_ = phase;
  emit changed();
}

}  // namespace dv
