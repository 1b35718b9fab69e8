#pragma once
// The main window's controls in one list: each one's name (the page's element id as well), its
// kind, its field in the model, and the handler its click runs. Both front ends make and sync
// their widgets or elements by walking it, and the page's markup is checked against it; a new
// control is a field in Form1Controls, its design, and a line here.
#include <array>

#include "game/form1.h"
#include "view/looks.h"

namespace nemoka::view {

enum class ControlKind { Shape, Button, Frame, Option, Label };

struct MainControl {
  const char* id;
  ControlKind kind;
  int number;  // of its kind, from 1: Lbl1..6, Cmd1..3, Opt1, Opt2, Option3, Shape1..2
  Control Form1Controls::*model;
  void (Form1::*click)() = nullptr;  // none for a control a click does nothing on
  const char* click_name = nullptr;  // that handler's name
};

// In the order the window stacks and tabs them: the time bar, the buttons, the class frame with
// its options, the labels. The frame comes before its options, whose places follow its width.
inline constexpr std::array<MainControl, 15> kMainControls{{
    {"Shape1", ControlKind::Shape, 1, &Form1Controls::Shape1},
    {"Shape2", ControlKind::Shape, 2, &Form1Controls::Shape2},
    {"Cmd1", ControlKind::Button, 1, &Form1Controls::Cmd1, &Form1::Cmd1_Click, "Cmd1_Click"},
    {"Cmd2", ControlKind::Button, 2, &Form1Controls::Cmd2, &Form1::Cmd2_Click, "Cmd2_Click"},
    {"Cmd3", ControlKind::Button, 3, &Form1Controls::Cmd3, &Form1::Cmd3_Click, "Cmd3_Click"},
    {"Frm1", ControlKind::Frame, 1, &Form1Controls::Frm1},
    {"Opt1", ControlKind::Option, 1, &Form1Controls::Opt1, &Form1::Opt1_Click, "Opt1_Click"},
    {"Opt2", ControlKind::Option, 2, &Form1Controls::Opt2, &Form1::Opt2_Click, "Opt2_Click"},
    {"Option3", ControlKind::Option, 3, &Form1Controls::Option3, &Form1::Option3_Click, "Option3_Click"},
    {"Lbl1", ControlKind::Label, 1, &Form1Controls::Lbl1},
    {"Lbl2", ControlKind::Label, 2, &Form1Controls::Lbl2},
    {"Lbl3", ControlKind::Label, 3, &Form1Controls::Lbl3},
    {"Lbl4", ControlKind::Label, 4, &Form1Controls::Lbl4},
    {"Lbl5", ControlKind::Label, 5, &Form1Controls::Lbl5},
    {"Lbl6", ControlKind::Label, 6, &Form1Controls::Lbl6},
}};

// "shape", "button", "frame", "option", "label": the kind as the page names it.
const char* kind_name(ControlKind kind);

// The control's look from its model. frame_width: the class frame's width in pixels, which an
// option without a place of its own is placed by.
Look control_look(const MainControl& control, const Form1Controls& form, const TwipScale& scale, int frame_width);

}  // namespace nemoka::view
