// The editor's window `main`: the track name box with its three buttons, the grid view and
// the fourteen brush options. It owns the editor's level model and the brush.
#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <memory>

#include "editor_pictures.hpp"
#include "grid_history.hpp"
#include "level_picture.hpp"
#include "message_sink.hpp"
#include "track_file.hpp"

class QAction;
class QButtonGroup;
class QComboBox;
class QProgressDialog;
class QTimer;
class QPushButton;
class QRadioButton;

namespace dv {

class LevelView;
class LevelCheck;
class PlaySession;
class ScratchTrack;
struct CheckAnswer;

enum class BrushKind { kNone, kTex, kObj, kChr };

class MainWindow : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kClientWidth = 811;
  static constexpr int kClientHeight = 563;

  // `program_folder` is the folder whose tracks are listed, opened and saved; every failure
  // goes to `messages`, which must outlive the window. Runs the load work at once; null
  // sheets in `pictures` make it fail with the load message.
  MainWindow(QString program_folder, MessageSink& messages, const EditorPictures& pictures,
             QWidget* parent = nullptr);
  ~MainWindow() override;

  const TrackGrid& grid() const { return grid_; }
  BrushKind brushKind() const { return brush_kind_; }
  int brushCode() const { return brush_code_; }
  // True while the grid differs from the one last opened, saved or started with New (or the
  // empty grid at start); closing then asks whether to save.
  bool hasUnsavedChanges() const { return grid_ != baseline_; }

  // Places the window in the middle of the screen it is on.
  void centreOnScreen();

  // Composes the grid on scr and shows it in the view.
  void RedrawPicture();

  // The folder that holds the game (DEEP_VEIN) and the solver (dv_solve); by default the
  // editor's own folder.
  void setProgramsFolder(const QString& folder) { programs_ = folder; }
  // The time limit of a level check in seconds (20 by default).
  void setCheckSeconds(int seconds) { check_seconds_ = seconds; }
  // The check in progress and the test-play running; null when there is none.
  const LevelCheck* levelCheck() const { return check_.get(); }
  const PlaySession* playSession() const { return play_; }

  // F5: plays the grid in the game, saving nothing. One test-play at a time.
  void playLevel();
  // F6: runs the solver on the grid behind a progress dialog that can cancel it, then
  // shows the answer.
  void checkLevel();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls(const EditorPictures& pictures);
  // The window's keyboard actions that have no control of their own (undo, redo); further
  // ones are added here with addWindowAction.
  void buildActions();
  QAction* addWindowAction(const QList<QKeySequence>& keys, void (MainWindow::*handler)());
  void updateTooltips();
  QRadioButton* addOption(int id, const QString& caption, int x, int y, int width);

  void optionClick(int id);
  void chooseOption(int id);
  void pal_MouseDown(int index, Qt::MouseButton button);
  void updateEnemyOptions();
  void disableOption(QRadioButton* option);

  // Undo and redo: the grid comes back and the character options follow it.
  void undo();
  void redo();
  void applyGrid(const TrackGrid& grid);
  void syncCharacterOptions();
  void strokeStarted();
  void strokeEnded();
  // Ends the step of the stroke in progress here, so that an undo, Open or New in the middle
  // of a drag is a step of its own and the rest of the drag another.
  void splitStroke();
  void recordChange(const TrackGrid& before);

  void loadWork();
  void fl_Change();
  void opn_Click();
  void save_Click();
  void new_Click();
  // Saves the grid to the named track; shows the save message and returns false on failure.
  bool saveNamedTrack();

  void startPlay(std::unique_ptr<ScratchTrack> scratch, const QString& recording);
  void checkFinished(const CheckAnswer& answer);
  void cancelCheck();
  void closeCheckDialog();

  QString folder_;
  QString programs_;
  int check_seconds_ = 20;
  std::unique_ptr<LevelCheck> check_;
  QProgressDialog* check_dialog_ = nullptr;
  QTimer* check_ticks_ = nullptr;
  PlaySession* play_ = nullptr;  // a child of the window
  MessageSink& messages_;
  LevelPicture picture_;
  bool sheets_ok_;

  TrackGrid grid_;
  TrackGrid baseline_;  // see hasUnsavedChanges
  GridHistory history_;
  bool stroke_open_ = false;
  TrackGrid stroke_before_;
  BrushKind brush_kind_ = BrushKind::kNone;
  int brush_code_ = 0;

  QComboBox* fl_ = nullptr;
  QPushButton* opn_ = nullptr;
  QPushButton* save_ = nullptr;
  QPushButton* new_ = nullptr;
  LevelView* level_ = nullptr;
  QButtonGroup* options_ = nullptr;
  std::array<QRadioButton*, 4> chrr_{};
  QAction* undo_ = nullptr;
  QAction* redo_ = nullptr;
};

}  // namespace dv
