#pragma once
// The application's widget style: the platform's own, less one costly habit.
class QStyle;

namespace nemoka::ui {

// A style that draws as the default one, except for two pieces it would read from picture
// files: the menu bar's overflow arrow (the button only appears when the menu bar is too
// narrow for its menus, which a fixed-size main window never is) and the group box frame.
// Qt reads those pictures without naming their format, and to identify them loads every
// image plugin on the system (about 1.5 MB, kept for the life of the program).
QStyle* make_lean_style();

}  // namespace nemoka::ui
