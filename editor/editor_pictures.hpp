// Every picture the editor window shows, handed to it whole so that tests can supply their own.
#pragma once

#include <QIcon>

#include "level_picture.hpp"

namespace dv {

struct EditorPictures {
  SpriteSheets sheets;
  QIcon open;       // 16x16, on `opn`
  QIcon save;       // 16x16, on `save`
  QIcon new_level;  // 16x16, on `new`
  QIcon program;    // the window's icon
};

}  // namespace dv
