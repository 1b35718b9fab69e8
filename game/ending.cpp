// The ending scroll after the eighth stage, its finish and its stop button.
#include "game/form1.h"
#include "words/text.h"

namespace nemoka {

void Form1::Ending() {
  Ending_mode = 1;
  Timer1.Interval = 100;
  Ending_ticks = 100;
  Pic1.Cls();
  Ending_y = 200;
  Pic1.set_CurrentY(200);
  Pic1.ForeColor = 12;
  Pic1.set_CurrentX(90);
  Pic1.Print("満願成就");
}

void Form1::ending_tick() {
  if (Ending_mode == 1 && Ending_ticks == 100) {
    Cmd1.font_size = 11;
    Cmd1.visible = true;
    Cmd1.caption = "エンディングを止める。";
  }
  if (Ending_mode == 1) Ending_ticks -= 1;
  if (Ending_mode == 2) {
    end_ending(true);
    return;
  }
  draw_ending_frame();
}

void Form1::draw_ending_frame() {
  Pic1.Cls();
  Ending_y -= 5;
  Pic1.set_CurrentY(Ending_y);
  Pic1.set_CurrentX(90);
  Pic1.ForeColor = 12;
  Pic1.FontSize = 60;
  Pic1.Print("満願成就");
  Pic1.ForeColor = 2;
  Pic1.set_CurrentX(50);
  Pic1.FontSize = 40;
  Pic1.Print("得点" + number_text(Score) + "点");
  Pic1.ForeColor = 4;
  Pic1.FontSize = 30;
  Pic1.Print("＜特別ボーナス点" + printed_number(static_cast<std::int16_t>(g.Class_no * 500)) +
             "点＞");
  Pic1.Print("  ");
  Pic1.Print("  ");
  for (int k = 1; k <= g.words.Idiom_total; ++k) {
    Pic1.set_CurrentX(180);
    Pic1.ForeColor = 1;
    Pic1.Print(g.words.idiom(k));  // the last index lies past the list: an empty line
  }
  Pic1.ForeColor = 10;
  Pic1.Print("     おめでとうございます");
  if (Ending_y < -8000) Ending_mode = 2;
}

// The ending is over, run to its end (ran_to_end) or stopped by the player: rank the game and
// return to the pre-game state.
void Form1::end_ending(bool ran_to_end) {
  Timer1.Interval = 0;
  if (ran_to_end) Play_state = kGameFinished;
  Rank();
  if (ending_program_) return;
  Pic1.Cls();
  Cmd3.visible = true;
  if (ran_to_end) {
    Cmd1.visible = true;
    Cmd2.visible = false;
    Lbl5.visible = false;
    Lbl2.visible = false;
  }
  Cmd1.font_size = 18;
  Ini();
}

}  // namespace nemoka
