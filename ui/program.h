#pragma once
// The start-up: one copy, the program directory, the screen's density, the side windows, the
// splash, then the main window.

namespace nemoka::ui {

int run_program(int argc, char** argv);

}  // namespace nemoka::ui
