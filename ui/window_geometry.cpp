/*
 * Turns a designed outer size into a client size and centres that outer size on the window's
 * screen. Because the frame is known only once the window is shown, it corrects the size and
 * corner again 100 ms after showing.
 */
#include "ui/window_geometry.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>

namespace nemoka::ui {

void set_outer_size(QWidget* window, QSize outer, bool fixed) {
  // A hidden window has no frame yet, so the whole outer size goes to the client until the later
  // correction.
  const QSize frame = window->isVisible()
                          ? window->frameGeometry().size() - window->geometry().size()
                          : QSize(0, 0);
  const QSize client = (outer - frame).expandedTo(QSize(1, 1));
  if (fixed) window->setFixedSize(client);
  else window->resize(client);
}

QPoint centred_on_screen(const QWidget* window, QSize outer, bool at_top) {
  const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
  // E.g. a screen 1920 wide and a window 800 wide give left 560; a window wider than the screen
  // starts left of the area.
  const int left = area.left() + (area.width() - outer.width()) / 2;
  const int top = at_top ? area.top() : area.top() + (area.height() - outer.height()) / 2;
  return {left, top};
}

void fix_outer_size_later(QWidget* window, QSize outer, bool fixed, QPoint corner) {
  QPointer<QWidget> guard(window);
  QTimer::singleShot(100, window, [guard, outer, fixed, corner] {
    if (!guard || !guard->isVisible()) return;
    if (guard->frameGeometry().size() != outer) set_outer_size(guard, outer, fixed);
    if (guard->frameGeometry().topLeft() != corner) guard->move(corner);
  });
}

}  // namespace nemoka::ui
