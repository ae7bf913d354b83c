// The row along the top of the editor's window: the track name box `fl` (editable, never
// completing what is typed, in a monospace font) and the picture buttons `opn`, `save` and
// `new`, the first two disabled. Ctrl+O, Ctrl+S and Ctrl+N click their button, and only
// while it is enabled. The window connects them to its file commands.
#pragma once

#include "editor_pictures.hpp"

class QComboBox;
class QPushButton;
class QWidget;

namespace dv {

struct TrackBar {
  QComboBox* fl;
  QPushButton* opn;
  QPushButton* save;
  QPushButton* new_level;
};

TrackBar buildTrackBar(QWidget* window, const EditorPictures& pictures);

}  // namespace dv
