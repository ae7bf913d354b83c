// The row along the top of the editor's window: the track name box `fl` (editable, never
// completing what is typed, in a monospace font) and the picture buttons `opn`, `save` and
// `new`, the first two disabled. Ctrl+O, Ctrl+S and Ctrl+N are the buttons' keys, and F2
// puts the keyboard into the name box; the window connects them all to its file commands.
// The name box takes the keyboard only when clicked or by its key, never by Tab.
#pragma once

#include "editor_pictures.hpp"

class QComboBox;
class QPushButton;
class QShortcut;
class QWidget;

namespace dv {

struct TrackBar {
  QComboBox* fl;
  QPushButton* opn;
  QPushButton* save;
  QPushButton* new_level;
  QShortcut* open_keys;  // Ctrl+O
  QShortcut* save_keys;  // Ctrl+S
  QShortcut* new_keys;   // Ctrl+N
  QShortcut* name_keys;  // F2
};

TrackBar buildTrackBar(QWidget* window, const EditorPictures& pictures);

}  // namespace dv
