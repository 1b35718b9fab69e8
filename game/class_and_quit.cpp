// Choosing the class, opening the meaning window, and the three ways of quitting.
#include "game/form1.h"
#include "game/stage_table.h"

namespace nemoka {

void Form1::choose_class(int class_no, bool from_menu) {
  if (ending_program_) return;
  const ClassRow& chosen = class_row(class_no);
  Time_limit = chosen.time_limit;
  g.Class_no = class_no;
  // The menu's caption has a half-width blank before the parenthesis; the option's has none.
  Lbl6.caption = std::string("第１面") + (from_menu ? " （" : "（") + chosen.name + "）";
  if (from_menu) {
    mnuSyokyu.visible = false;
    mnuChukyu.visible = false;
    mnuJoukyu.visible = false;
  }
}

// The class can change only while its controls show: never in the middle of a stage.
void Form1::Opt1_Click() { if (Frm1.visible) choose_class(1, false); }
void Form1::Opt2_Click() { if (Frm1.visible) choose_class(2, false); }
void Form1::Option3_Click() { if (Frm1.visible) choose_class(3, false); }
void Form1::mnuSyokyu_Click() { if (mnuSyokyu.visible) choose_class(1, true); }
void Form1::mnuChukyu_Click() { if (mnuChukyu.visible) choose_class(2, true); }
void Form1::mnuJoukyu_Click() { if (mnuJoukyu.visible) choose_class(3, true); }

void Form1::mnuJukugo_Click() {
  if (ending_program_) return;
  form3.Lbl1.caption = "下の欄に熟語を入力するか、リストから選んでください。";
  form3.visible = true;
  form3.openings += 1;
}

void Form1::save_and_end() {
  Save_score();
  ending_program_ = true;
  svc.end_program();
}

void Form1::Cmd3_Click() {
  if (ending_program_) return;
  save_and_end();
}

void Form1::mnuEnd_Click() {
  if (ending_program_) return;
  svc.play_sound("");
  if (!svc.ask_quit()) return;
  if (ending_program_) return;
  save_and_end();
}

void Form1::Form_Unload() {
  if (ending_program_) return;
  svc.play_sound("");
  svc.show_close_message();
  if (ending_program_) return;
  save_and_end();
}

}  // namespace nemoka
