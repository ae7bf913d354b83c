// dv_editor: the level editor. Works on the track files of the folder it is installed in.
#include <QApplication>

#include "editor_resources.hpp"
#include "main_window.hpp"
#include "message_box_sink.hpp"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  dv::MessageBoxSink messages;
  dv::MainWindow window(QCoreApplication::applicationDirPath(), messages, dv::embeddedPictures());
  messages.setParent(&window);
  window.centreOnScreen();
  window.show();
  return app.exec();
}
