// The termination signals (SIGTERM, SIGINT, SIGHUP) as an event of the Qt event loop: the
// handler only writes the signal's number into a socket pair, and a socket notifier reads it
// in the loop, where the editor can end as it does on a normal close (its test-play and
// level check ended, their scratch folders removed).
#pragma once

#include <QObject>
#include <csignal>

class QSocketNotifier;

namespace dv {

class StopSignals : public QObject {
  Q_OBJECT

 public:
  // Installs the handlers; one instance at a time. The handlers stay until this goes, when
  // the signals' earlier actions come back.
  explicit StopSignals(QObject* parent = nullptr);
  ~StopSignals() override;
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // False when the socket pair or a handler could not be set up (the signals then keep
  // their earlier actions).
  bool ok() const { return notifier_ != nullptr; }

  // Ends the process by `signal` with its default action, as if it had never been caught,
  // so that whoever started it sees how it ended.
  [[noreturn]] static void endBy(int signal);

 signals:
  // One of the signals arrived (its number).
  void received(int signal);

 private:
  void readPending();

  int fds_[2] = {-1, -1};
  QSocketNotifier* notifier_ = nullptr;
  struct sigaction previous_[3] = {};
};

}  // namespace dv
