// The three ends of a stage: cleared, timed out, quit in the middle.
#include "game/form1.h"
#include "words/text.h"

namespace nemoka {

void Form1::show_commentary() {
  Mes(g, svc, form4);
  form4.button_help = g.Msg_reason == kReasonQuit ? kQuitButtonHelp : "";
  form4.visible = true;
  const ModalClose how = svc.show_commentary_modal();
  form4.visible = false;
  if (ending_program_ || how != ModalClose::Button) return;
  if (g.Msg_reason == kReasonQuit) {
    // The quit commentary's button ends the program; games ranked earlier in this run are
    // kept by saving first.
    save_and_end();
    return;
  }
  Cmd1.visible = true;
  Cmd3.visible = true;
}

void Form1::count_in_notebook(StageEnd how, bool game_over) {
  std::vector<StageIdiom> stage;
  for (int i = 1; i <= Idiom_count; ++i)
    stage.push_back({Stage_idioms[i], Questions[i] == kFoundIdiom});
  count_stage(g.Notebook, stage, how, game_over, notebook_today());
}

void Form1::Clear() {
  Timer2.Interval = 0;
  count_in_notebook(StageEnd::Cleared, Stage_no >= 8);
  svc.play_sound("start.wav");
  g.Msg_reason = kReasonCleared;
  g.Msg_stage = Stage_no;
  int dora_bonus = 0;
  if (Dora_no == Match_no) {
    dora_bonus = 50 + 20 * Stage_no * g.Class_no;
    g.Dora_taken = 1;
  } else {
    Lbl3.caption += "\r今回のドラ＝" + Dora_word;
  }
  Cmd1.visible = false;
  Cmd3.visible = false;
  show_commentary();
  if (ending_program_) return;

  Lbl2.caption = "第" + number_text(Stage_no) + "面クリア";
  Timer3.Interval = 0;
  Pic5.visible = false;
  Cmd2.visible = false;
  const auto stage_bonus =
      static_cast<std::int16_t>((300 - Time_left) + 20 * Stage_no * g.Class_no);
  Lbl4.top = Stage_no < 4 ? 4500 : 6380;
  Lbl5.top = Stage_no < 4 ? 4980 : 6860;
  Lbl4.visible = true;
  Lbl5.visible = true;
  Lbl4.caption = "この面のボーナス点";
  Lbl5.caption = "ドラ:" + number_text(dora_bonus) + "点" + " 時間:" + number_text(stage_bonus) + "点";
  Score += dora_bonus + stage_bonus;
  Found_list.clear();
  Cmd1.visible = true;
  for (Surface& card : Pic2) card.visible = false;
  Stage_no += 1;
  if (Stage_no == 9) {
    Score += 500 * g.Class_no;
    Ending();
  }
  Lbl1.caption = "現在の得点 " + number_text(Score) + "点";
  if (Stage_no != 9) Cmd1.caption = "第" + number_text(Stage_no) + "面 開始";
}

void Form1::Owari() {
  // The clock stops at once: its ticks must not act while the commentary is open.
  Timer2.Interval = 0;
  Play_state = kGameFinished;
  count_in_notebook(StageEnd::TimedOut, true);
  for (Control* m : {&mnuJoukyu, &mnuChukyu, &mnuSyokyu, &mnuRank}) m->visible = true;
  svc.play_sound("bomb.wav");
  g.Msg_reason = kReasonTimeUp;
  Cmd1.visible = false;
  Cmd3.visible = false;
  show_commentary();
  if (ending_program_) return;
  Chuto();
}

void Form1::Cmd2_Click() {
  if (ending_program_ || !Cmd2.visible) return;  // a second click would rank the game twice
  Timer2.Interval = 0;  // no time-out may start while the quit commentary is open
  Cmd3.visible = true;
  // Counted before the commentary, whose button ends the program with a save.
  count_in_notebook(StageEnd::Quit, true);
  quit_commentary_pending_ = true;
  Chuto();
}

void Form1::Chuto() {
  const bool from_quit_button = quit_commentary_pending_;
  quit_commentary_pending_ = false;
  Cmd2.visible = false;
  for (Control* m : {&mnuRank, &mnuJukugo, &mnuJoukyu, &mnuChukyu, &mnuSyokyu}) m->visible = true;
  Play_state = kGameOver;
  if (from_quit_button) {
    g.Msg_reason = kReasonQuit;
    show_commentary();
    if (ending_program_) return;
  }

  std::string missed;
  int k = 1;
  for (int i = 1; i <= Idiom_count; ++i) {
    if (Questions[i] == kFoundIdiom) continue;
    if (k % 2 == 1)
      missed += Questions[i];
    else
      missed += "   " + Questions[i] + "\r";
    ++k;
  }
  missed += "\r以上取れなかった熟語";
  Lbl3.fore_colour = 1;
  Lbl3.caption = missed;
  Timer2.Interval = 0;
  Lbl2.caption.clear();

  Rank();
  if (ending_program_) return;
  CRT();
  if (ending_program_) return;
  Entry_flag = kNewGameNext;
  Cmd1.caption = "新規スタート";
  Cmd1.visible = true;
  Cmd3.visible = true;
  Hajime();
}

}  // namespace nemoka
