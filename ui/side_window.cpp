/*
 * Places each side window on the screen. The constructor sizes and centres it. showEvent picks the
 * opening corner and has the size and place corrected once the frame is known. hideEvent keeps a
 * corner only when it differs from where the window was put. opening_corner reads that kept
 * corner, clamped by kept_on_area to the screen under it.
 */
#include "ui/side_window.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "ui/window_geometry.h"

namespace nemoka::ui {

SideWindow::SideWindow(const QString& title, QSize outer)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint),
      outer_(outer) {
  setWindowTitle(title);
  set_outer_size(this, outer_, true);
  placed_ = centred_on_screen(this, outer_);
  move(placed_);
}

QPoint kept_on_area(QPoint corner, QSize outer, const QRect& area) {
  // The rightmost corner that still fits, held at the left edge when the window is wider than the
  // area; e.g. an area 1920 wide and a window 800 wide give 1120.
  const int right = std::max(area.left(), area.left() + area.width() - outer.width());
  const int bottom = std::max(area.top(), area.top() + area.height() - outer.height());
  return {std::clamp(corner.x(), area.left(), right), std::clamp(corner.y(), area.top(), bottom)};
}

QPoint SideWindow::opening_corner() const {
  if (!kept_) return centred_on_screen(this, outer_);
  const QScreen* screen = QGuiApplication::screenAt(*kept_);
  if (!screen) screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  return screen ? kept_on_area(*kept_, outer_, screen->geometry()) : *kept_;
}

void SideWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // placed_ is set afresh on every showing, so hideEvent compares the corner against this
  // showing's place.
  placed_ = opening_corner();
  fix_outer_size_later(this, outer_, true, placed_);
}

void SideWindow::hideEvent(QHideEvent* event) {
  // Only a move by the player is kept: a window never moved is centred again next time.
  const QPoint corner = frameGeometry().topLeft();
  if (corner != placed_) kept_ = corner;
  QDialog::hideEvent(event);
}

}  // namespace nemoka::ui
