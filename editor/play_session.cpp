/*
 * Runs the game as a child process and turns however it ends into one ended() signal. Both
 * finished and errorOccurred feed that signal, and the reported_ flag lets only the first of them
 * emit. The destructor cuts those connections before it stops a game that is still running.
 */
#include "play_session.hpp"

#include <utility>

#include "editor_text.hpp"

namespace dv {

PlaySession::PlaySession(QString game, std::unique_ptr<ScratchTrack> scratch, QString recording,
                         QObject* parent)
    : QObject(parent),
      game_(std::move(game)),
      scratch_(std::move(scratch)),
      recording_(std::move(recording)) {
  // Only standard output is forwarded, so standard error stays readable for the exit-code message.
  process_.setProcessChannelMode(QProcess::ForwardedOutputChannel);
  process_.setStandardInputFile(QProcess::nullDevice());
  connect(
      &process_, &QProcess::finished, this,
      [this](int code, QProcess::ExitStatus status) {
        if (reported_) return;
        reported_ = true;
        QString problem;
        // The game's own report wins, then a crash, then a nonzero code; exit code 0 with no
        // report leaves problem empty.
        const QString report = scratch_->firstGameReport();
        if (!report.isEmpty()) {
          problem = qtr("игра сообщила об ошибке");
        } else if (status != QProcess::NormalExit) {
          problem = qtr("игра завершилась аварийно");
        } else if (code != 0) {
          const QString said = QString::fromLocal8Bit(process_.readAllStandardError()).trimmed();
          problem = qtr("игра завершилась с кодом %1").arg(code);
          if (!said.isEmpty()) problem += QStringLiteral(": ") + said;
        }
        emit ended(problem, report);
      },
      Qt::QueuedConnection);
  connect(
      &process_, &QProcess::errorOccurred, this,
      [this](QProcess::ProcessError error) {
        // Other errors, such as a crash, are followed by finished, which reports them.
        if (error != QProcess::FailedToStart || reported_) return;
        reported_ = true;
        emit ended(qtr("не удалось запустить «%1»: %2").arg(game_, process_.errorString()),
                   QString());
      },
      Qt::QueuedConnection);
}

PlaySession::~PlaySession() {
  // Disconnected first, so the finish caused by terminate below emits nothing from a session being
  // destroyed.
  disconnect(&process_, nullptr, this, nullptr);
  if (process_.state() == QProcess::NotRunning) return;
  process_.terminate();
  if (!process_.waitForFinished(3000)) {
    process_.kill();
    process_.waitForFinished(-1);
  }
}

void PlaySession::start() {
  QStringList args = {QStringLiteral("--play"), scratch_->trackPath()};
  if (!recording_.isEmpty()) args << QStringLiteral("--replay") << recording_;
  args << QStringLiteral("--window");  // the designer keeps the desktop's resolution
  args << QStringLiteral("--log-folder") << scratch_->folder();
  process_.start(game_, args, QIODevice::ReadOnly);
}

}  // namespace dv
