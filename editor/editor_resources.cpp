/*
 * Loads the pictures compiled into the program's Qt resources: the sprite sheets go through
 * prepareSheets, the button and program icons are read by resource path. Each function registers
 * the resources first, so either may be called alone.
 */
#include "editor_resources.hpp"

#include <QImage>
#include <QString>

// Qt's resource initialisation has to be named outside any namespace.
static void initEditorResources() {
  Q_INIT_RESOURCE(editor);
}

namespace dv {

SpriteSheets embeddedSheets() {
  initEditorResources();
  return prepareSheets(QImage(QStringLiteral(":/textures.png")),
                       QImage(QStringLiteral(":/obj.png")), QImage(QStringLiteral(":/chr.png")));
}

EditorPictures embeddedPictures() {
  EditorPictures pictures;
  pictures.sheets = embeddedSheets();
  pictures.open = QIcon(QStringLiteral(":/btn_open.png"));
  pictures.save = QIcon(QStringLiteral(":/btn_save.png"));
  pictures.new_level = QIcon(QStringLiteral(":/btn_new.png"));
  // The program icon holds three sizes in one QIcon, and Qt picks the nearest one wherever it
  // shows it.
  for (const char* size : {"16", "32", "48"}) {
    pictures.program.addFile(QStringLiteral(":/icon%1.png").arg(QString::fromLatin1(size)));
  }
  return pictures;
}

}  // namespace dv
