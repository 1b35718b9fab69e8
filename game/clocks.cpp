// The three timers: the preview countdown (and the ending's frames), the play clock, the sprite.
#include <algorithm>

#include "game/form1.h"
#include "words/text.h"

namespace nemoka {

void Form1::Timer1_Timer() {
  // A tick queued before the timer was stopped must not act.
  if (ending_program_ || Timer1.Interval == 0) return;
  if (Ending_mode > 0) {
    ending_tick();
    return;
  }
  Time_left = static_cast<std::int16_t>(std::max(0, Time_left - 1));
  svc.play_sound("click.wav");
  Lbl5.caption = "あと" + number_text(Time_left) + "秒";
  if (Time_left != 0) return;

  Lgamenint();
  Lbl3.caption.clear();
  Lbl4.visible = false;
  Lbl5.visible = false;
  Lbl5.caption.clear();
  Cmd2.visible = true;
  Timer2.Interval = 1000;
  Time_left = static_cast<std::int16_t>(Time_limit);
  Timer3.Interval = 100;
  Pic5.visible = true;
}

void Form1::Timer2_Timer() {
  if (ending_program_ || Timer2.Interval == 0) return;
  if (Time_left >= Time_limit) Time_left = static_cast<std::int16_t>(Time_limit);
  Time_left = static_cast<std::int16_t>(std::max(0, Time_left - 1));
  Shape2.fill_colour = Time_left > 100 ? 10 : Time_left > 40 ? 14 : 12;
  Shape2.width = Shape1.width / 239 * Time_left;
  g.Msg_time_left = Time_left;
  if (Time_left == 0) Owari();
}

bool Form1::tick_may_wait(int timer) const {
  if (ending_program_) return false;
  // The ending's last frame ranks the game; any of its ticks is taken as that one.
  if (timer == 1) return Timer1.Interval != 0 && Ending_mode > 0;
  // The tick that takes the last second runs Owari.
  if (timer == 2) return Timer2.Interval != 0 && std::min<int>(Time_left, Time_limit) <= 1;
  return false;
}

void Form1::Timer3_Timer() {
  if (ending_program_ || Timer3.Interval == 0) return;
  Sprite_x += Sprite_dx * static_cast<int>(3 * rnd());
  Sprite_y += Sprite_dy * static_cast<int>(2 * rnd());
  if (Sprite_x < 1) Sprite_dx = 1;
  if (Sprite_x > 440) Sprite_dx = -1;
  if (Sprite_y < 1) Sprite_dy = 1;
  if (Sprite_y > 400) Sprite_dy = -1;
  Pic5.top = Sprite_y;
  Pic5.left = Sprite_x;
}

}  // namespace nemoka
