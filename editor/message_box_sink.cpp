#include "message_box_sink.hpp"

#include <QMessageBox>

namespace dv {

void MessageBoxSink::showError(const QString& text) {
  QMessageBox box(QMessageBox::Critical, QStringLiteral("DEEP VEIN - EDITOR"), text,
                  QMessageBox::Ok, parent_);
  box.exec();
}

}  // namespace dv
