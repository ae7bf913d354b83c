// The real message sink: a modal box with the error icon, one OK button and the editor's title.
#pragma once

#include <QPointer>
#include <QWidget>

#include "message_sink.hpp"

namespace dv {

class MessageBoxSink : public MessageSink {
 public:
  // `parent` centres the box over the window; it may be set after construction.
  void setParent(QWidget* parent) { parent_ = parent; }
  void showError(const QString& text) override;

 private:
  QPointer<QWidget> parent_;
};

}  // namespace dv
