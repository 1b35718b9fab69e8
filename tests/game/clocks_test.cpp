// The preview countdown, the play clock with its bar, the time-out, and the sprite.
#include "game_fixture.h"

namespace nemoka::testing {
namespace {

// Drives the main window only through its clicks and timer handlers: Timer1 runs the preview
// countdown after the start button, Timer2 counts the play seconds down while it resizes and
// recolours the bar Shape2 against the full bar Shape1, and Timer3 moves the sprite Pic5. Each
// test builds its own Game on scripted services, so the sounds, opened windows and random numbers
// can be checked exactly. The time-out and tick_may_wait tests rely on the services running a
// callback inside a modal call, the way a nested event loop keeps delivering ticks. This lets them
// check that a stopped clock ignores ticks and that the one tick which opens a window is known
// before it runs.
TEST(Countdown, EachClassPreviewsForItsSecondsThenRevealsTheBoard) {
  struct Case {
    void (Form1::*choose)();
    int preview, bar_colour, time_limit;
  };
  // Each row gives a class's option handler, its preview seconds, its starting bar colour and its
  // time limit. For example, the first class previews for 12 seconds and then plays for 240.
  for (const Case& c : std::vector<Case>{{&Form1::Opt1_Click, 12, 10, 240},
                                         {&Form1::Opt2_Click, 8, 14, 120},
                                         {&Form1::Option3_Click, 4, 14, 90}}) {
    SCOPED_TRACE(c.preview);
    Game game;
    Form1& f = game.form;
    (f.*c.choose)();
    f.Cmd1_Click();
    EXPECT_EQ(f.Timer1.Interval, 1000);
    EXPECT_EQ(f.Shape2.fill_colour, c.bar_colour);
    // The bar width is the limit times one 239th of the full bar, so a 240-second limit starts the
    // bar slightly wider than Shape1.
    EXPECT_DOUBLE_EQ(f.Shape2.width, c.time_limit * (f.Shape1.width / 239));
    EXPECT_FALSE(f.Pic1.visible);
    EXPECT_TRUE(f.Lbl3.visible);
    EXPECT_TRUE(f.Lbl4.visible);
    // Clearing the sounds here means only the countdown's own clicks are counted below.
    game.svc.sounds.clear();
    // All but the last tick show the seconds still to wait. With a 4-second preview, ticks 1 to 3
    // show 3, 2 and 1, and the tick after the loop reveals the board.
    for (int tick = 1; tick < c.preview; ++tick) {
      f.Timer1_Timer();
      EXPECT_EQ(f.Lbl5.caption, "あと" + number_text(c.preview - tick) + "秒");
      EXPECT_FALSE(f.Pic1.visible);
    }
    f.Timer1_Timer();
    // Each preview tick, the revealing one included, plays exactly one click.
    EXPECT_EQ(game.svc.sounds, std::vector<std::string>(static_cast<std::size_t>(c.preview), "click.wav"));
    EXPECT_TRUE(f.Pic1.visible);
    EXPECT_TRUE(f.Shape1.visible && f.Shape2.visible && f.Cmd2.visible && f.Pic5.visible);
    EXPECT_FALSE(f.Lbl4.visible || f.Lbl5.visible);
    EXPECT_EQ(f.Lbl3.caption, "");
    EXPECT_EQ(f.Lbl1.caption, "現在の得点＝ 0点");
    EXPECT_EQ(f.Timer1.Interval, 0);
    EXPECT_EQ(f.Timer2.Interval, 1000);
    EXPECT_EQ(f.Timer3.Interval, 100);
    EXPECT_EQ(f.Time_left, c.time_limit);
  }
}

TEST(PlayClock, BarColourAndWidthFollowTheSecondsLeft) {
  struct Case {
    int before, after, colour;
  };
  Game game;
  game.start(1);
  Form1& f = game.form;
  // The colour depends on the seconds left after the tick: 10 down to 101, 14 from 100 to 41, and
  // 12 from 40 down.
  for (const Case& c : std::vector<Case>{{240, 239, 10}, {102, 101, 10}, {101, 100, 14},
                                         {42, 41, 14}, {41, 40, 12}, {2, 1, 12}}) {
    // Setting Time_left directly avoids running the clock down second by second.
    f.Time_left = static_cast<std::int16_t>(c.before);
    f.Timer2_Timer();
    EXPECT_EQ(f.Time_left, c.after);
    EXPECT_EQ(f.Shape2.fill_colour, c.colour) << c.after;
    EXPECT_DOUBLE_EQ(f.Shape2.width, f.Shape1.width / 239 * c.after);
    // Every tick also copies the seconds left into the globals' Msg_time_left.
    EXPECT_EQ(game.g.Msg_time_left, c.after);
  }
  EXPECT_DOUBLE_EQ(f.Shape1.width, 512 * 15);
}

TEST(PlayClock, IntermediateBarTurnsGreenAtTheFirstTick) {
  Game game;
  game.form.Opt2_Click();
  game.start(1);
  // The second class starts its bar at colour 14, as in the countdown table.
  EXPECT_EQ(game.form.Shape2.fill_colour, 14);
  game.form.Timer2_Timer();
  EXPECT_EQ(game.form.Time_left, 119);
  // The first tick takes 120 to 119, which is above 100, so the bar turns to colour 10.
  EXPECT_EQ(game.form.Shape2.fill_colour, 10);
}

TEST(PlayClock, TimeOutIsHandledOnceWhileItsCommentaryIsOpen) {
  Game game;
  game.form.Option3_Click();
  game.start(1);
  Form1& f = game.form;
  int ticks_inside = 0;
  game.svc.inside_commentary = [&] {
    // A nested event loop keeps delivering ticks; a stopped clock must not act on them.
    EXPECT_EQ(f.Timer2.Interval, 0);
    // These five nested ticks must leave Time_left at 0 and must not push the bar width below
    // zero.
    for (int i = 0; i < 5; ++i, ++ticks_inside) f.Timer2_Timer();
    EXPECT_EQ(f.Time_left, 0);
    EXPECT_GE(f.Shape2.width, 0);
  };
  int ticks = 0;
  // The loop is capped at 1000 ticks, so a clock that never stops makes the test fail instead of
  // hanging.
  while (f.Timer2.Interval != 0 && ticks < 1000) {
    f.Timer2_Timer();
    ++ticks;
  }
  // With a 90-second limit, exactly 90 ticks are needed to reach the time-out.
  EXPECT_EQ(ticks, 90);
  EXPECT_EQ(ticks_inside, 5);
  // The time-out opens the commentary first, then the name input box, then the record table.
  EXPECT_EQ(game.svc.windows,
            (std::vector<std::string>{"commentary", "input box", "record table"}));
  EXPECT_EQ(game.form4.picture, game.g.App_dir + "cut22.jpg");
  EXPECT_EQ(game.form4.Lbl1.caption.rfind("時間切れです。", 0), 0u);
  // The explosion sound and the single counted play show that the nested ticks did not handle the
  // time-out a second time.
  EXPECT_EQ(std::count(game.svc.sounds.begin(), game.svc.sounds.end(), "bomb.wav"), 1);
  EXPECT_EQ(game.g.plays.Play_total, 1);
  EXPECT_DOUBLE_EQ(f.Shape2.width, 0);
  // The window waits for a new game with a fresh board of the same stage.
  EXPECT_EQ(f.Entry_flag, 999);
  EXPECT_EQ(f.Play_state, 0);
  EXPECT_EQ(f.Cmd1.caption, "新規スタート");
  EXPECT_TRUE(f.Cmd1.visible && f.Cmd3.visible);
  EXPECT_FALSE(f.Pic1.visible);
  // The first click only shows the class frame and the stage caption. The countdown starts on the
  // second click.
  f.Cmd1_Click();
  EXPECT_TRUE(f.Frm1.visible);
  EXPECT_EQ(f.Cmd1.caption, "第 1面 開始");
  EXPECT_EQ(f.Timer1.Interval, 0);
  f.Cmd1_Click();
  EXPECT_EQ(f.Timer1.Interval, 1000);
}

// Every tick said not to wait opens no window, and the one that runs the clock out is said to
// wait: from the preview through a whole stage to its time-out, with seconds won beyond the limit.
TEST(PlayClock, TellsAheadWhichTickMayOpenAWindow) {
  Game game;
  game.form.Option3_Click();
  Form1& f = game.form;
  f.Cmd1_Click();
  int waited = 0;
  // The loop runs for as long as either clock runs, with a cap of 1000 ticks.
  for (int tick = 0; tick < 1000 && (f.Timer1.Interval != 0 || f.Timer2.Interval != 0); ++tick) {
    // This pushes the clock to its highest value, the limit plus four, so the stage also runs from
    // beyond the limit.
    if (tick == 20) f.Time_left = static_cast<std::int16_t>(f.Time_limit + 4);
    // Timer1 is chosen while it runs, so the preview ticks come first and the play clock follows.
    const int timer = f.Timer1.Interval != 0 ? 1 : 2;
    // The prediction is taken before the tick, and then compared with whether the windows list
    // grew during it.
    const bool may_wait = f.tick_may_wait(timer);
    const std::size_t windows = game.svc.windows.size();
    timer == 1 ? f.Timer1_Timer() : f.Timer2_Timer();
    const bool opened = game.svc.windows.size() != windows;
    EXPECT_EQ(may_wait, opened) << "tick " << tick << " of timer " << timer;
    waited += may_wait;
  }
  EXPECT_EQ(waited, 1);
  EXPECT_EQ(game.svc.count("commentary"), 1);
  // Stopped timers and timer 3 never wait.
  for (int timer : {1, 2, 3}) EXPECT_FALSE(f.tick_may_wait(timer)) << timer;
}

TEST(PlayClock, EndingTicksMayWait) {
  // The ending needs the full idiom list, because it prints one line per idiom.
  Game game(2, shared_face_words(kIdiomCapacity));
  game.start(8);
  ASSERT_TRUE(game.solve_stage());
  ASSERT_EQ(game.form.Ending_mode, 1);
  // An ending frame can open the name input box, so its tick is said to wait.
  EXPECT_TRUE(game.form.tick_may_wait(1));
}

TEST(Sprite, TurnsAtTheEdgesOneStepLate) {
  struct Case {
    int x, y, dx, dy;
    double rx, ry;  // the two random numbers of the tick
    int new_x, new_y, new_dx, new_dy;
  };
  // Each row is a position, a direction, two random numbers and the expected result. At x 440
  // moving right, x moves 2 to 442 and only then turns to -1. Likewise x 1 moving left steps to -1
  // before turning. With 0.99, x moves 2 and y moves 1. With 0.5 x moves 1, and with 0.4 y stays
  // put. A sprite at 200,200 keeps its direction.
  const std::vector<Case> cases{
      {440, 200, 1, 1, 0.99, 0.0, 442, 200, -1, 1},
      {1, 200, -1, 1, 0.99, 0.0, -1, 200, 1, 1},
      {200, 1, 1, -1, 0.0, 0.99, 200, 0, 1, 1},
      {200, 400, 1, 1, 0.0, 0.99, 200, 401, 1, -1},
      {200, 200, 1, -1, 0.5, 0.4, 201, 200, 1, -1},
  };
  for (const Case& c : cases) {
    Game game;
    game.start(1);
    Form1& f = game.form;
    f.Sprite_x = c.x;
    f.Sprite_y = c.y;
    f.Sprite_dx = c.dx;
    f.Sprite_dy = c.dy;
    // The first scripted number is used for x and the second for y.
    game.svc.random_script = {c.rx, c.ry};
    f.Timer3_Timer();
    EXPECT_EQ(f.Sprite_x, c.new_x);
    EXPECT_EQ(f.Sprite_y, c.new_y);
    EXPECT_EQ(f.Sprite_dx, c.new_dx);
    EXPECT_EQ(f.Sprite_dy, c.new_dy);
    // The picture box follows the new position on the same tick.
    EXPECT_EQ(f.Pic5.left, c.new_x);
    EXPECT_EQ(f.Pic5.top, c.new_y);
  }
}

}  // namespace
}  // namespace nemoka::testing
