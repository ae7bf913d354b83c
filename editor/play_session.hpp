// One test-play: the game started as `DEEP_VEIN --play TRACK [--replay RECORDING] --window
// --log-folder FOLDER` on a scratch track, which lives exactly as long as the game runs; the
// game's error reports go into the scratch folder, never into the program folder.
#pragma once

#include <QObject>
#include <QProcess>
#include <QString>
#include <memory>

#include "scratch_track.hpp"

namespace dv {

class PlaySession : public QObject {
  Q_OBJECT

 public:
  // `game` is the game's executable; `recording` a file in `scratch` or empty.
  PlaySession(QString game, std::unique_ptr<ScratchTrack> scratch, QString recording,
              QObject* parent = nullptr);
  // A game still running is asked to end (as by a termination signal, so that it restores
  // the display), and killed if it has not ended within three seconds.
  ~PlaySession() override;

  // Starts the game; ended() follows, also when it does not start.
  void start();
  qint64 processId() const { return process_.processId(); }
  QString trackPath() const { return scratch_->trackPath(); }

 signals:
  // The game has ended (or failed to start); `problem` is empty after an orderly end with
  // no error reported. `report` is the game's own first error report, if it made one.
  void ended(const QString& problem, const QString& report);

 private:
  QString game_;
  std::unique_ptr<ScratchTrack> scratch_;
  QString recording_;
  QProcess process_;
  bool reported_ = false;
};

}  // namespace dv
