// Choosing the class, opening the meaning window, and the three ways of quitting.
#include "game/form1.h"

namespace nemoka {

void Form1::choose_class(int time_limit, int class_no, const std::string& lbl6_caption,
                         bool from_menu) {
  if (ending_program_) return;
  Time_limit = time_limit;
  g.Class_no = class_no;
  Lbl6.caption = lbl6_caption;
  if (from_menu) {
    mnuSyokyu.visible = false;
    mnuChukyu.visible = false;
    mnuJoukyu.visible = false;
  }
}

// The class can change only while its controls show: never in the middle of a stage.
void Form1::Opt1_Click() {
  if (Frm1.visible) choose_class(240, 1, "第１面（初級）", false);
}
void Form1::Opt2_Click() {
  if (Frm1.visible) choose_class(120, 2, "第１面（中級）", false);
}
void Form1::Option3_Click() {
  if (Frm1.visible) choose_class(90, 3, "第１面（上級）", false);
}
void Form1::mnuSyokyu_Click() {
  if (mnuSyokyu.visible) choose_class(240, 1, "第１面 （初級）", true);
}
void Form1::mnuChukyu_Click() {
  if (mnuChukyu.visible) choose_class(120, 2, "第１面 （中級）", true);
}
void Form1::mnuJoukyu_Click() {
  if (mnuJoukyu.visible) choose_class(90, 3, "第１面 （上級）", true);
}

void Form1::mnuJukugo_Click() {
  if (ending_program_) return;
  form3.Lbl1.caption = "下の欄に熟語を入力するか、リストから選んでください。";
  form3.visible = true;
  form3.openings += 1;
}

void Form1::end_now() {
  ending_program_ = true;
  svc.end_program();
}

void Form1::Cmd3_Click() {
  if (ending_program_) return;
  Save_score();
  end_now();
}

void Form1::mnuEnd_Click() {
  if (ending_program_) return;
  svc.play_sound("");
  if (!svc.ask_quit()) return;
  if (ending_program_) return;
  Save_score();
  end_now();
}

void Form1::Form_Unload() {
  if (ending_program_) return;
  svc.play_sound("");
  svc.show_close_message();
  if (ending_program_) return;
  Save_score();
  end_now();
}

}  // namespace nemoka
