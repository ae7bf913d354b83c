// The status bar along the bottom of the editor's window. On the left, a note for a few
// seconds (what a save did, why F5, F6 or Ctrl+S did nothing); on the right, three permanent
// parts: what the grid holds (hidden while a note shows), the live check's answer and the
// route switch (F7, checkable).
#pragma once

#include <QStatusBar>

class QAction;
class QLabel;

namespace dv {

class LiveCheck;
struct TrackGrid;

class StatusPanel : public QStatusBar {
  Q_OBJECT

 public:
  explicit StatusPanel(QWidget* window);

  void showCounts(const TrackGrid& grid);
  void showLiveCheck(const LiveCheck& live);
  // Shows `text` over the left of the bar for a few seconds, the counts hidden meanwhile.
  void note(const QString& text);

  // F7: the route over the grid, on or off. The window adds it to its own actions.
  QAction* routeAction() const { return route_; }

 private:
  QLabel* counts_;
  QLabel* live_;
  QAction* route_;
};

}  // namespace dv
