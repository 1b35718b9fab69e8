/*
 * Declares one factory per test file and gathers what they return into one vector for main; a new
 * test file needs its factory declared here and listed in all_window_tests.
 */
#pragma once
// The test classes, one per file, gathered by main.
#include <QObject>
#include <vector>

namespace nemoka::ui::test {
QObject* make_layout_tests();
QObject* make_menu_tests();
QObject* make_board_tests();
QObject* make_modal_tests();
QObject* make_side_window_tests();
QObject* make_service_tests();
QObject* make_sound_tests();
QObject* make_accessibility_tests();
QObject* make_keyboard_tests();
QObject* make_notebook_window_tests();

// The vector holds the objects in the order the factories are called here.
inline std::vector<QObject*> all_window_tests() {
  return {make_layout_tests(),      make_menu_tests(),         make_board_tests(),
          make_modal_tests(),       make_side_window_tests(),  make_service_tests(),
          make_sound_tests(),       make_accessibility_tests(), make_keyboard_tests(),
          make_notebook_window_tests()};
}
}  // namespace nemoka::ui::test
