#pragma once
// Windows are designed by their outer size (frame and title bar included) and placed on the
// screen by their outer corner.
#include <QSize>
#include <QWidget>

namespace nemoka::ui {

// Sizes the window so that its outer size is outer, as far as the frame is known yet.
void set_outer_size(QWidget* window, QSize outer, bool fixed);

// The top-left corner that centres outer on the window's screen; top 0 when at_top.
QPoint centred_on_screen(const QWidget* window, QSize outer, bool at_top = false);

// Corrects the size and the place of the outer corner once the window manager has told the
// frame's size; call on showing.
void fix_outer_size_later(QWidget* window, QSize outer, bool fixed, QPoint corner);

}  // namespace nemoka::ui
