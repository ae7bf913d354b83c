// The editor's window `main`: the track name box with its three buttons, the grid view and
// the fourteen brush options. It owns the editor's level model and the brush.
#pragma once

#include <QString>
#include <QWidget>
#include <array>

#include "editor_pictures.hpp"
#include "level_picture.hpp"
#include "message_sink.hpp"
#include "track_file.hpp"

class QButtonGroup;
class QComboBox;
class QPushButton;
class QRadioButton;

namespace dv {

class LevelView;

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

  // Places the window in the middle of the screen it is on.
  void centreOnScreen();

  // Composes the grid on scr and shows it in the view.
  void RedrawPicture();

 private:
  void buildControls(const EditorPictures& pictures);
  QRadioButton* addOption(int id, const QString& caption, int x, int y, int width);

  void optionClick(int id);
  void chooseOption(int id);
  void pal_MouseDown(int index, Qt::MouseButton button);
  void updateEnemyOptions();
  void disableOption(QRadioButton* option);

  void loadWork();
  void fl_Change();
  void opn_Click();
  void save_Click();
  void new_Click();

  QString folder_;
  MessageSink& messages_;
  LevelPicture picture_;
  bool sheets_ok_;

  TrackGrid grid_;
  BrushKind brush_kind_ = BrushKind::kNone;
  int brush_code_ = 0;

  QComboBox* fl_ = nullptr;
  QPushButton* opn_ = nullptr;
  QPushButton* save_ = nullptr;
  QPushButton* new_ = nullptr;
  LevelView* level_ = nullptr;
  QButtonGroup* options_ = nullptr;
  std::array<QRadioButton*, 4> chrr_{};
};

}  // namespace dv
