// The real message sink: modal boxes with the editor's title; errors with the error icon and
// one OK button and the reason as informative text; the questions with Russian buttons.
#pragma once

#include <QPointer>
#include <QWidget>

#include "message_sink.hpp"

namespace dv {

class MessageBoxSink : public MessageSink {
 public:
  // `parent` centres the box over the window; it may be set after construction.
  void setParent(QWidget* parent) { parent_ = parent; }
  void showError(const QString& text, const QString& reason = QString()) override;
  SaveAnswer askToSave(const QString& question, bool offer_save = true) override;
  bool askToReplace(const QString& question) override;
  bool showCheckAnswer(const QString& text, bool offer_replay) override;

 private:
  QPointer<QWidget> parent_;
};

}  // namespace dv
