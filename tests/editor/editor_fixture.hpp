// Shared by the editor's Qt tests: sheets whose every cell has its own colour, a message sink
// that records instead of blocking, and a window on a temporary program folder driven
// through its widgets as a user would.
#pragma once

#include <sys/fsuid.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "editor_pictures.hpp"
#include "level_view.hpp"
#include "main_window.hpp"
#include "message_sink.hpp"
#include "track_file.hpp"

namespace dv::test {

// How long a test waits for what a window, a timer or a started program does soon: long
// enough for a machine busy with other work (the wait ends as soon as it is done).
constexpr int kWaitMs = 30000;

inline QRgb texColour(int code) {
  return qRgb(10 + code, 100, 200);
}
inline QRgb objColour(int code) {
  return qRgb(20, 30 + code, 40);
}
inline QRgb chrColour(int code) {
  return qRgb(50, 60, 70 + code);
}

// Terrain cells filled with texColour(code). Object cells pure red but for their right half
// in objColour(code); character cells pure red but for their bottom half in chrColour(code).
// Cell 0 of the overlays is all red.
inline SpriteSheets testSheets() {
  QImage tex(120, 30, QImage::Format_RGB32);
  for (int code = 0; code < 3; ++code) {
    for (int y = 0; y < 30; ++y) {
      for (int x = 0; x < 40; ++x) tex.setPixel(40 * code + x, y, texColour(code));
    }
  }
  QImage obj(280, 30, QImage::Format_RGB32);
  obj.fill(qRgb(255, 0, 0));
  for (int code = 1; code < 7; ++code) {
    for (int y = 0; y < 30; ++y) {
      for (int x = 20; x < 40; ++x) obj.setPixel(40 * code + x, y, objColour(code));
    }
  }
  QImage chr(160, 30, QImage::Format_RGB32);
  chr.fill(qRgb(255, 0, 0));
  for (int code = 1; code < 4; ++code) {
    for (int y = 15; y < 30; ++y) {
      for (int x = 0; x < 40; ++x) chr.setPixel(40 * code + x, y, chrColour(code));
    }
  }
  return prepareSheets(tex, obj, chr);
}

inline EditorPictures testPictures() {
  EditorPictures pictures;
  pictures.sheets = testSheets();
  QPixmap square(16, 16);
  square.fill(Qt::blue);
  pictures.open = pictures.save = pictures.new_level = pictures.program = QIcon(square);
  return pictures;
}

class RecordingSink : public MessageSink {
 public:
  void showError(const QString& text, const QString& reason = QString()) override {
    shown.append(text);
    reasons.append(reason);
  }
  SaveAnswer askToSave(const QString& question, bool offer_save = true) override {
    asked.append(question);
    offered_save.append(offer_save);
    return answer;
  }
  bool askToReplace(const QString& question) override {
    replace_asked.append(question);
    return replace;
  }
  bool showCheckAnswer(const QString& text, bool offer_replay) override {
    answers.append(text);
    offered_replay.append(offer_replay);
    return replay;
  }
  QStringList shown;
  QStringList reasons;  // the informative text of each error, in order
  QStringList asked;
  QList<bool> offered_save;  // whether each question on closing offered to save
  SaveAnswer answer = SaveAnswer::kCancel;
  QStringList replace_asked;   // questions before replacing a track
  bool replace = false;        // the answer returned: true for "Заменить"
  QStringList answers;         // level checks' answers, in order
  QList<bool> offered_replay;  // whether each offered to play the recording
  bool replay = false;         // the choice returned
};

inline QByteArray readAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

inline bool writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The middle of pal(index) in view pixels.
inline QPoint cellCentre(int index) {
  return QPoint(40 * (index % 16) + 20, 32 * (index / 16) + 15);
}

// Presses `button` at the first point, moves through the others with it held, releases at
// the last; `keys` are held throughout.
inline void drag(QWidget* view, const QList<QPoint>& points,
                 Qt::MouseButton button = Qt::LeftButton,
                 Qt::KeyboardModifiers keys = Qt::NoModifier) {
  QTest::mousePress(view, button, keys, points.front());
  for (qsizetype k = 1; k < points.size(); ++k) {
    QMouseEvent move(QEvent::MouseMove, points[k], view->mapToGlobal(points[k]), Qt::NoButton,
                     button, keys);
    QApplication::sendEvent(view, &move);
  }
  QTest::mouseRelease(view, button, keys, points.back());
}

// A pointer move with no button held, as the window system delivers it.
inline void hover(QWidget* view, QPoint where) {
  QMouseEvent move(QEvent::MouseMove, where, view->mapToGlobal(where), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(view, &move);
}

// One editor window on its own program folder.
class Editor {
 public:
  explicit Editor(QString folder = {}, EditorPictures pictures = testPictures())
      : folder_(folder.isEmpty() ? dir_.path() : folder),
        window_(std::make_unique<MainWindow>(folder_, sink_, pictures)) {}

  // Shows the window and waits until it can take keys.
  bool show() {
    window_->show();
    window_->activateWindow();
    return QTest::qWaitForWindowActive(window_.get(), kWaitMs);
  }

  MainWindow& window() { return *window_; }
  const TrackGrid& grid() const { return window_->grid(); }
  QStringList& messages() { return sink_.shown; }
  RecordingSink& sink() { return sink_; }
  QString folder() const { return folder_; }
  QString path(const QString& file_name) const { return QDir(folder_).filePath(file_name); }

  QComboBox* fl() { return child<QComboBox>("fl"); }
  QPushButton* opn() { return child<QPushButton>("opn"); }
  QPushButton* save() { return child<QPushButton>("save"); }
  QPushButton* newButton() { return child<QPushButton>("new"); }
  LevelView* level() { return child<LevelView>("level"); }
  QRadioButton* option(const char* name) { return child<QRadioButton>(name); }

  QStringList listed() {
    QStringList names;
    for (int i = 0; i < fl()->count(); ++i) names.append(fl()->itemText(i));
    return names;
  }
  QString checkedOption() {
    for (QRadioButton* option : window_->findChildren<QRadioButton*>()) {
      if (option->isChecked()) return option->objectName();
    }
    return {};
  }

  // Replaces the text of `fl` by typing, as the user does (each key is a Change).
  void type(const QString& text) {
    fl()->lineEdit()->selectAll();
    if (text.isEmpty()) {
      QTest::keyClick(fl()->lineEdit(), Qt::Key_Backspace);
    } else {
      QTest::keyClicks(fl()->lineEdit(), text);
    }
  }
  void choose(const char* option_name) {
    QRadioButton* button = option(option_name);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
  }
  // A click in the middle of pal(index).
  void paint(int index, Qt::MouseButton button = Qt::LeftButton) {
    clickView(QPoint(40 * (index % 16) + 20, 32 * (index / 16) + 15), button);
  }
  void clickView(QPoint where, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(level(), button, {}, where);
  }
  void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
  void openTrack(const QString& name) {
    type(name);
    click(opn());
  }
  void saveTrack(const QString& name) {
    type(name);
    click(save());
  }
  void undo() { QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier); }
  void redo() {
    QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  }

 private:
  template <typename T>
  T* child(const char* name) {
    return window_->findChild<T*>(QString::fromLatin1(name));
  }

  QTemporaryDir dir_;
  QString folder_;
  RecordingSink sink_;
  std::unique_ptr<MainWindow> window_;
};

// Makes `folder` read-only for its lifetime. Permissions do not stop root, so a test run as
// root does its file access as the unprivileged user "nobody" meanwhile (this thread only).
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(QString folder)
      : folder_(std::move(folder)), old_(QFile::permissions(folder_)) {
    QFile::setPermissions(folder_, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                       QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    if (geteuid() == 0) {
      constexpr int kNobody = 65534;
      setfsgid(kNobody);
      setfsuid(kNobody);
      as_nobody_ = true;
      in_force_ = setfsuid(kNobody) == kNobody;
    } else {
      in_force_ = true;
    }
  }
  ~ReadOnlyFolder() {
    if (as_nobody_) {
      setfsuid(0);
      setfsgid(0);
    }
    QFile::setPermissions(folder_, old_);
  }
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

  // True when writes into the folder are refused now.
  bool inForce() const { return in_force_; }

 private:
  QString folder_;
  QFile::Permissions old_;
  bool as_nobody_ = false;
  bool in_force_ = false;
};

// The bytes the editor writes for `grid`.
inline QByteArray trackBytes(const TrackGrid& grid) {
  const std::string bytes = writeTrack(grid);
  return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

}  // namespace dv::test
