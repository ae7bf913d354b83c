/*
 * Implements the modal boxes behind MessageSink. Each method builds a QMessageBox on the stack
 * with the editor's title, placed over `parent_` when one is set, and blocks in exec() until the
 * user answers. The clicked button is then turned into the method's return value. In every
 * question, Esc gives the answer that changes nothing: Cancel or Close.
 */
#include "message_box_sink.hpp"

#include <QMessageBox>
#include <QPushButton>

#include "editor_text.hpp"

namespace dv {

void MessageBoxSink::showError(const QString& text, const QString& reason) {
  QMessageBox box(QMessageBox::Critical, QStringLiteral("DEEP VEIN - EDITOR"), text,
                  QMessageBox::Ok, parent_);
  box.setInformativeText(reason);
  box.exec();
}

SaveAnswer MessageBoxSink::askToSave(const QString& question, bool offer_save) {
  // Save is offered only when `offer_save` is set; Don't save and Cancel are always there.
  const QMessageBox::StandardButtons buttons =
      (offer_save ? QMessageBox::Save : QMessageBox::NoButton) | QMessageBox::Discard |
      QMessageBox::Cancel;
  QMessageBox box(QMessageBox::Question, QStringLiteral("DEEP VEIN - EDITOR"), question, buttons,
                  parent_);
  if (offer_save) {
    box.button(QMessageBox::Save)->setText(qtr("Сохранить"));
  } else {
    // Without Save, the box tells the user how to name and save the level instead.
    box.setInformativeText(
        qtr("Чтобы сохранить уровень, нажмите «Отмена», введите имя трека и нажмите «Сохранить»."));
  }
  box.button(QMessageBox::Discard)->setText(qtr("Не сохранять"));
  box.button(QMessageBox::Cancel)->setText(qtr("Отмена"));
  box.setDefaultButton(offer_save ? QMessageBox::Save : QMessageBox::Cancel);
  box.setEscapeButton(QMessageBox::Cancel);
  // exec() returns the standard button chosen, and Esc returns Cancel's value; anything else falls
  // to kCancel.
  switch (box.exec()) {
    case QMessageBox::Save:
      return SaveAnswer::kSave;
    case QMessageBox::Discard:
      return SaveAnswer::kDiscard;
    default:
      return SaveAnswer::kCancel;
  }
}

bool MessageBoxSink::askToReplace(const QString& question) {
  QMessageBox box(QMessageBox::Warning, QStringLiteral("DEEP VEIN - EDITOR"), question,
                  QMessageBox::NoButton, parent_);
  // Custom buttons make exec()'s result meaningless here, so the clicked button itself is
  // compared.
  QPushButton* replace = box.addButton(qtr("Заменить"), QMessageBox::AcceptRole);
  QPushButton* cancel = box.addButton(qtr("Отмена"), QMessageBox::RejectRole);
  box.setDefaultButton(cancel);
  box.setEscapeButton(cancel);
  box.exec();
  return box.clickedButton() == replace;
}

bool MessageBoxSink::showCheckAnswer(const QString& text, bool offer_replay) {
  QMessageBox box(offer_replay ? QMessageBox::Information : QMessageBox::Warning,
                  QStringLiteral("DEEP VEIN - EDITOR"), text, QMessageBox::NoButton, parent_);
  QPushButton* show = nullptr;
  if (offer_replay) show = box.addButton(showRecordingText(), QMessageBox::AcceptRole);
  QPushButton* close = box.addButton(qtr("Закрыть"), QMessageBox::RejectRole);
  box.setDefaultButton(show != nullptr ? show : close);
  box.setEscapeButton(close);
  box.exec();
  // Without a replay button `show` stays null, and the guard keeps a null clicked button from
  // counting as Show.
  return show != nullptr && box.clickedButton() == show;
}

}  // namespace dv
