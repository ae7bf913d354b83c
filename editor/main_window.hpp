// The editor's window `main`: the track name box with its three buttons (track_bar.hpp), the
// grid view with its painting tools (grid_painter.hpp), the brush palette and the level tools,
// wired to the track document and its file commands (file_commands.hpp), and below them the
// status bar (status_panel.hpp). The window keeps the keys and the handlers' names.
#pragma once

#include <QString>
#include <QWidget>
#include <memory>

#include "brush.hpp"
#include "editor_pictures.hpp"
#include "level_picture.hpp"
#include "level_tools.hpp"
#include "message_sink.hpp"
#include "track_document.hpp"

class QAction;
class QComboBox;
class QStatusBar;

namespace dv {

// The editor's own version: the one its caption names and --version prints.
inline constexpr const char* kEditorVersion = "1.1";

class BrushPalette;
class FileCommands;
class GridPainter;
class LevelView;
class StatusPanel;

class MainWindow : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kClientWidth = 811;
  static constexpr int kClientHeight = 563;
  // The status bar lies below the client area, across the whole width of the window.
  static constexpr int kStatusBarHeight = 22;

  // `program_folder` is the folder whose tracks are listed, opened and saved; every failure
  // goes to `messages`, which must outlive the window. Runs the load work at once; null
  // sheets in `pictures` make it fail with the load message.
  MainWindow(QString program_folder, MessageSink& messages, const EditorPictures& pictures,
             QWidget* parent = nullptr);
  ~MainWindow() override;

  const TrackGrid& grid() const { return document_.grid(); }
  const TrackDocument& document() const { return document_; }
  BrushKind brushKind() const;
  int brushCode() const;
  // True while the grid differs from the one last opened, saved or started with New (or the
  // empty grid at start); closing then asks whether to save.
  bool hasUnsavedChanges() const { return document_.isModified(); }

  // The status bar along the bottom of the window. Its permanent widgets stay; a message
  // shown on it lies over the rest of it until cleared.
  QStatusBar* statusBar() const;

  // Places the window in the middle of the screen it is on.
  void centreOnScreen();

  // Composes the grid on scr and shows it in the view.
  void RedrawPicture();

  LevelTools& levelTools() { return *tools_; }
  void setProgramsFolder(const QString& folder) { tools_->setProgramsFolder(folder); }
  void setCheckSeconds(int seconds) { tools_->setCheckSeconds(seconds); }
  LiveCheck& liveCheck() { return tools_->liveCheck(); }
  const LevelCheck* levelCheck() const { return tools_->levelCheck(); }
  const PlaySession* playSession() const { return tools_->playSession(); }

  // F5 and F6 on the grid as it stands.
  void playLevel() { tools_->playLevel(grid()); }
  void checkLevel() { tools_->checkLevel(grid()); }
  // Ctrl+L: the link that plays the grid in the browser build, onto the clipboard.
  void copyWebLink();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls(const QString& program_folder, const EditorPictures& pictures);
  // The window's keyboard actions that have no control of their own (undo, redo, F5, F6,
  // Ctrl+L, the picker's I).
  void buildActions();
  QAction* addWindowAction(const QList<QKeySequence>& keys, void (MainWindow::*handler)());
  void updateTooltip();
  // The window's title: the editor's, the track's name, "*" while there are unsaved changes.
  void updateTitle();
  // The status bar and the route follow the live check.
  void showLiveCheck();

  void pal_MouseDown(int index, Qt::MouseButton button);
  // I: the picker on the cell under the pointer, if any.
  void pickUnderPointer();
  void gridChanged();
  void undo() { document_.undo(); }
  void redo() { document_.redo(); }

  void fl_Change();
  void opn_Click();
  void save_Click();
  void new_Click();

  MessageSink& messages_;
  LevelPicture picture_;
  TrackDocument document_;

  QComboBox* fl_ = nullptr;
  FileCommands* files_ = nullptr;
  LevelView* level_ = nullptr;
  BrushPalette* palette_ = nullptr;
  LevelTools* tools_ = nullptr;
  std::unique_ptr<GridPainter> painter_;
  StatusPanel* status_bar_ = nullptr;
  QList<QAction*> grid_actions_;  // the actions the name box must not take for its text
};

}  // namespace dv
