#pragma once
// The windows beside the main one (record table, meaning, commentary): a fixed outer size,
// a title and a close box. The first time one is shown it is centred on the screen; once the
// player has moved it, it opens where it was left, kept on the screen, for the rest of the run.
#include <QDialog>
#include <optional>

namespace nemoka::ui {

class SideWindow : public QDialog {
  Q_OBJECT
 public:
  SideWindow(const QString& title, QSize outer);

  // Where the outer corner goes when the window is next shown.
  QPoint opening_corner() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QSize outer_;
  QPoint placed_;               // where the window was put when last shown
  std::optional<QPoint> kept_;  // where the player left it, once moved
};

// corner moved as little as needed for a window of outer size to lie on area; a window larger
// than the area keeps the area's top-left corner.
QPoint kept_on_area(QPoint corner, QSize outer, const QRect& area);

}  // namespace nemoka::ui
