#include "message_box_sink.hpp"

#include <QMessageBox>
#include <QPushButton>

namespace dv {

void MessageBoxSink::showError(const QString& text) {
  QMessageBox box(QMessageBox::Critical, QStringLiteral("DEEP VEIN - EDITOR"), text,
                  QMessageBox::Ok, parent_);
  box.exec();
}

SaveAnswer MessageBoxSink::askToSave(const QString& question) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("DEEP VEIN - EDITOR"), question,
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent_);
  box.button(QMessageBox::Save)->setText(QStringLiteral("Сохранить"));
  box.button(QMessageBox::Discard)->setText(QStringLiteral("Не сохранять"));
  box.button(QMessageBox::Cancel)->setText(QStringLiteral("Отмена"));
  box.setDefaultButton(QMessageBox::Save);
  box.setEscapeButton(QMessageBox::Cancel);
  switch (box.exec()) {
    case QMessageBox::Save:
      return SaveAnswer::kSave;
    case QMessageBox::Discard:
      return SaveAnswer::kDiscard;
    default:
      return SaveAnswer::kCancel;
  }
}

bool MessageBoxSink::showCheckAnswer(const QString& text, bool offer_replay) {
  QMessageBox box(offer_replay ? QMessageBox::Information : QMessageBox::Warning,
                  QStringLiteral("DEEP VEIN - EDITOR"), text, QMessageBox::NoButton, parent_);
  QPushButton* show = nullptr;
  if (offer_replay) show = box.addButton(showRecordingText(), QMessageBox::AcceptRole);
  QPushButton* close = box.addButton(QStringLiteral("Закрыть"), QMessageBox::RejectRole);
  box.setDefaultButton(show != nullptr ? show : close);
  box.setEscapeButton(close);
  box.exec();
  return show != nullptr && box.clickedButton() == show;
}

}  // namespace dv
