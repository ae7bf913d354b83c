// F5 and F6 of the editor: finding the game and the solver, the test-play and the level
// check as processes, the check's progress dialog and the answers. One of them at a time.
// Beside them, the live check that follows the grid in the background (live_check.hpp).
#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>
#include <memory>

#include "track_file.hpp"

class QProgressDialog;
class QTimer;
class QWidget;

namespace dv {

class LevelCheck;
class LiveCheck;
class MessageSink;
class PlaySession;
class ScratchTrack;
struct CheckAnswer;

class LevelTools : public QObject {
  Q_OBJECT

 public:
  // `window` is the parent of the progress dialog; answers and failures go to `messages`,
  // which must outlive this.
  LevelTools(QWidget* window, MessageSink& messages);
  ~LevelTools() override;

  // The folder that holds the game (DEEP_VEIN) and the solver (dv_solve); by default the
  // editor's own folder.
  void setProgramsFolder(const QString& folder) { programs_ = folder; }
  // The time limit of a level check in seconds (20 by default).
  void setCheckSeconds(int seconds) { check_seconds_ = seconds; }
  // The check in progress and the test-play running; null when there is none.
  const LevelCheck* levelCheck() const { return check_.get(); }
  const PlaySession* playSession() const { return play_; }
  // The check that follows the grid, run with the solver of the programs folder.
  LiveCheck& liveCheck() { return *live_; }
  const LiveCheck& liveCheck() const { return *live_; }
  // The grid changed to `grid` (LiveCheck::gridChanged).
  void followGrid(const TrackGrid& grid, bool settled);

  // F5: plays `grid` in the game, saving nothing. While a test-play or a check runs it
  // starts nothing and says why (said()).
  void playLevel(const TrackGrid& grid);
  // F6: runs the solver on `grid` behind a progress dialog that can cancel it, then shows
  // the answer. While a test-play or a check runs it starts nothing and says why (said()).
  void checkLevel(const TrackGrid& grid);

 signals:
  // A short note for the status bar: why F5 or F6 started nothing.
  void said(const QString& text);
  // F6 found a way through the grid as it stands: the player's cells, one per step.
  void routeFound(const QList<QPoint>& route);

 private:
  // True, after saying why, when a test-play or a check is running.
  bool busy(bool for_play);

  void startPlay(std::unique_ptr<ScratchTrack> scratch, const QString& recording);
  void checkFinished(const CheckAnswer& answer);
  void cancelCheck();
  void closeCheckDialog();

  QWidget* window_;
  MessageSink& messages_;
  QString programs_;
  int check_seconds_ = 20;
  std::unique_ptr<LevelCheck> check_;
  QProgressDialog* check_dialog_ = nullptr;
  QTimer* check_ticks_ = nullptr;
  PlaySession* play_ = nullptr;  // a child of this
  LiveCheck* live_ = nullptr;    // a child of this
};

}  // namespace dv
