// The fourteen brush options of the window: tex(0) to tex(2), obj(0) to obj(6) and chrr(0) to
// chrr(3) in their three frames, one exclusive group, each with its caption, its key and a
// tooltip that names the key: 1 to 0 for terrain and objects, Q, W, E, R for the characters.
// The options are controls of the window itself (not of the frames), as the window's layout
// places them. The palette decides which options are open: the player's while the grid holds
// no player, the guard's and the hunter's while it holds fewer than 60 of them.
#pragma once

#include <QObject>
#include <QString>
#include <array>

#include "brush.hpp"
#include "track_file.hpp"

class QButtonGroup;
class QRadioButton;
class QWidget;

namespace dv {

class BrushPalette : public QObject {
  Q_OBJECT

 public:
  // Builds the frames and options on `window`; none is chosen.
  explicit BrushPalette(QWidget* window);

  // The brush of the chosen option; kind kNone while none is chosen.
  Brush brush() const { return brush_; }
  // What a click on the grid does with the brush chosen now, and the brush's key.
  QString clickDoes() const;

  // Chooses the option of `brush` as a click on it does; a closed option (the player while
  // the grid holds one, an enemy at 60) gives way to "Убрать героя". A brush with no option
  // changes nothing.
  void chooseBrush(Brush brush);

  // Opens and closes the character options by what `grid` holds; a chosen option that
  // closes gives way to "Убрать героя" (chrr(0)).
  void syncToGrid(const TrackGrid& grid);
  // A chosen "Игрок" gives way to "Убрать героя" (Open and New do this whatever the grid).
  void dropPlayerBrush();

 signals:
  // The chosen brush changed, by a click or by the palette itself.
  void brushChanged();

 private:
  QRadioButton* addOption(int id, const QString& caption, int x, int y, int width);
  // `tex_Click`, `obj_Click`, `chrr_Click`: the option's index is the code its brush paints.
  void optionClick(int id);
  void chooseOption(int id);
  // Closes `option`, keeping the keyboard focus among the character options rather than
  // letting it jump to the next control (the name box, which would select its text).
  void closeOption(QRadioButton* option);

  QWidget* window_;
  QButtonGroup* options_;
  std::array<QRadioButton*, 4> chrr_{};
  Brush brush_;
};

}  // namespace dv
