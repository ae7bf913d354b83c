/*
 * Builds the status bar and fills its labels when asked. note() hides the counts and shows a timed
 * message. The messageChanged connection shows the counts again once that message is cleared, by
 * its timeout or otherwise.
 */
#include "status_panel.hpp"

#include <QAction>
#include <QKeySequence>
#include <QLabel>
#include <QToolButton>

#include "editor_text.hpp"
#include "level_counts.hpp"
#include "live_check.hpp"
#include "track_file.hpp"

namespace dv {

namespace {
constexpr int kNoteMs = 6000;  // how long a note stays
}

StatusPanel::StatusPanel(QWidget* window) : QStatusBar(window) {
  setObjectName(QStringLiteral("status"));
  setSizeGripEnabled(false);

  counts_ = new QLabel(this);
  counts_->setObjectName(QStringLiteral("counts"));
  counts_->setContentsMargins(0, 0, 6, 0);
  counts_->setToolTip(
      qtr("Что лежит на уровне: золото и угольки, которые нужно "
          "собрать, стражи и охотники (не больше 60 каждых), выходы "
          "и игрок."));
  // Permanent widgets line up on the right in the order added: counts, live check, route button.
  addPermanentWidget(counts_);

  live_ = new QLabel(this);
  live_->setObjectName(QStringLiteral("liveCheck"));
  live_->setMinimumWidth(200);
  live_->setContentsMargins(12, 0, 6, 0);
  addPermanentWidget(live_);

  route_ = new QAction(qtr("Путь (F7)"), this);
  route_->setObjectName(QStringLiteral("route"));
  route_->setCheckable(true);
  route_->setShortcut(QKeySequence(Qt::Key_F7));
  // F7 works anywhere in the window, not only with focus in the bar.
  route_->setShortcutContext(Qt::WindowShortcut);
  route_->setToolTip(
      qtr("Показать на поле путь, который нашла проверка: клетки игрока по шагам, "
          "каждый десятый шаг с номером (F7)"));
  auto* route_button = new QToolButton(this);
  route_button->setObjectName(QStringLiteral("routeButton"));
  // The button and F7 share the action, so they share one checked state.
  route_button->setDefaultAction(route_);
  route_button->setAutoRaise(true);
  addPermanentWidget(route_button);
  // Only an empty message, which means the note has ended, brings the counts back.
  connect(this, &QStatusBar::messageChanged, this, [this](const QString& message) {
    if (message.isEmpty()) counts_->show();
  });
}

void StatusPanel::showCounts(const TrackGrid& grid) {
  counts_->setText(countsText(countLevel(grid)));
}

void StatusPanel::showLiveCheck(const LiveCheck& live) {
  live_->setText(live.text());
  // The short answer shows on the bar and the detail in its tooltip.
  live_->setToolTip(live.detail());
}

// The counts make room for the note: beside the permanent parts it would hardly show.
void StatusPanel::note(const QString& text) {
  counts_->hide();
  showMessage(text, kNoteMs);
}

}  // namespace dv
