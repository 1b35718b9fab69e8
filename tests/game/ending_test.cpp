// The ending scroll after the eighth stage.
#include "game_fixture.h"

namespace nemoka::testing {
namespace {

// Plays to the clear of stage 8, which sets Ending_mode to 1, and then ticks Timer1 to scroll the
// ending. Each frame reprints the whole text into Pic1 as a list of PrintItems. full_list gives
// the ending its full idiom list. The tests check the frame layout, the tick on which the ending
// finishes, the stop button, a right-click penalty during the ending, and the font size of the
// background idioms afterwards.
WordData full_list() { return shared_face_words(kIdiomCapacity); }

// An ASSERT inside this void helper only returns from the helper, so the callers' later assertions
// can still report on the state reached.
void reach_ending(Game& game) {
  game.start(8);
  ASSERT_TRUE(game.solve_stage());
  ASSERT_EQ(game.form.Ending_mode, 1);
}

TEST(Ending, EachFrameRedrawsTheWholeTextFiveBoardPixelsHigher) {
  Game game(2, full_list());
  reach_ending(game);
  Form1& f = game.form;
  const std::string caption = f.Cmd1.caption;
  // Before the first frame, only the title is printed.
  EXPECT_EQ(f.Pic1.printed.size(), 1u);
  EXPECT_EQ(f.Pic1.printed[0].text, "満願成就");
  // The first frame turns the start button into the ending's stop button.
  f.Timer1_Timer();
  EXPECT_NE(caption, f.Cmd1.caption);
  EXPECT_EQ(f.Cmd1.caption, "エンディングを止める。");
  EXPECT_EQ(f.Cmd1.font_size, 11);
  EXPECT_TRUE(f.Cmd1.visible);

  const auto& p = f.Pic1.printed;
  // There are five heading lines (title, score, bonus and two blanks) and one closing line, plus
  // 351 idiom lines. The idiom lines are Idiom_list[1] to [350] followed by one empty line.
  ASSERT_EQ(p.size(), 6u + 351u);
  EXPECT_EQ(p[0], (PrintItem{"満願成就", 90.0, 195.0, 12, 60, true, true}));
  // The score line has no y of its own, unlike the title.
  EXPECT_EQ(p[1], (PrintItem{"得点" + number_text(f.Score) + "点", 50.0, std::nullopt, 2, 40, true, true}));
  EXPECT_EQ(p[2].text, "＜特別ボーナス点 500 点＞");
  EXPECT_EQ(p[2].colour, 4);
  EXPECT_EQ(p[2].size, 30);
  EXPECT_EQ(p[3].text, "  ");
  EXPECT_EQ(p[4].text, "  ");
  for (int k = 1; k <= 351; ++k) {
    const PrintItem& line = p[static_cast<std::size_t>(4 + k)];
    EXPECT_EQ(line.x, 180.0);
    EXPECT_EQ(line.colour, 1);
    EXPECT_EQ(line.text, k < 351 ? game.g.words.Idiom_list[static_cast<std::size_t>(k)] : "");
  }
  EXPECT_EQ(p.back().text, "     おめでとうございます");
  EXPECT_EQ(p.back().colour, 10);

  f.Timer1_Timer();
  // The title moves from y 195 to 190, five pixels up per frame.
  EXPECT_EQ(f.Pic1.printed[0].y, 190.0);
  EXPECT_EQ(f.Pic1.printed.size(), 6u + 351u);
}

TEST(Ending, FinishesAtThe1642ndTickAndRanksOnce) {
  Game game(3);
  reach_ending(game);
  Form1& f = game.form;
  const int score = f.Score;
  int ticks = 0;
  // The ending clock is stopped while the name box is open, so these ticks change nothing.
  game.svc.inside_input_box = [&] {
    for (int i = 0; i < 3; ++i) f.Timer1_Timer();  // stopped: these do nothing
  };
  game.svc.names = {"クリアした人"};
  while (f.Ending_mode > 0 && ticks < 5000) {
    f.Timer1_Timer();
    ++ticks;
  }
  // Ending_mode falls to zero on tick 1642. The 5000-tick cap keeps a broken ending from looping
  // forever.
  EXPECT_EQ(ticks, 1642);
  EXPECT_EQ(game.g.plays.Play_total, 1);
  EXPECT_EQ(game.svc.count("input box"), 1);
  EXPECT_EQ(f.best.Rec_score[1], score);
  // The record stores stage 9, one past the eighth stage that was cleared.
  EXPECT_EQ(f.best.Rec_stage[1], 9);
  EXPECT_EQ(f.Timer1.Interval, 0);
  EXPECT_EQ(f.Stage_no, 1);
  EXPECT_EQ(f.Score, 0);
  EXPECT_EQ(f.Play_state, 0);
  EXPECT_EQ(f.Cmd1.caption, "第 1面 開始");
  EXPECT_EQ(f.Cmd1.font_size, 18);
  EXPECT_TRUE(f.Cmd3.visible && f.Frm1.visible);
  EXPECT_TRUE(f.Pic1.printed.empty());
}

TEST(Ending, TheStopButtonRanksOnceAndReturnsToThePreGameState) {
  // The button is pressed just after the ending starts, and again two ticks before it would end by
  // itself.
  for (int ticks_before : {1, 1640}) {
    SCOPED_TRACE(ticks_before);
    Game game(4);
    reach_ending(game);
    Form1& f = game.form;
    for (int i = 0; i < ticks_before; ++i) f.Timer1_Timer();
    ASSERT_EQ(f.Ending_mode, 1);
    f.Cmd1_Click();
    EXPECT_EQ(game.g.plays.Play_total, 1);
    EXPECT_EQ(game.svc.count("input box"), 1);
    EXPECT_EQ(f.Ending_mode, 0);
    EXPECT_EQ(f.Timer1.Interval, 0);
    EXPECT_EQ(f.Cmd1.caption, "第 1面 開始");
    EXPECT_EQ(f.Cmd1.font_size, 18);
    EXPECT_TRUE(f.Pic1.printed.empty());
    f.Timer1_Timer();  // a late tick changes nothing
    EXPECT_EQ(game.g.plays.Play_total, 1);
    EXPECT_EQ(f.Timer1.Interval, 0);
  }
}

TEST(Ending, ARightClickCostsThePenaltyAndTheNextFrameShowsIt) {
  Game game(5);
  reach_ending(game);
  Form1& f = game.form;
  f.Timer1_Timer();
  const int score = f.Score;
  f.Pic1_MouseDown(kRightButton);
  // A right click during the ending costs 2 points, and the next frame's score line shows the new
  // score.
  EXPECT_EQ(f.Score, score - 2);
  f.Timer1_Timer();
  EXPECT_EQ(f.Pic1.printed[1].text, "得点" + number_text(score - 2) + "点");
}

TEST(Ending, LaterBackgroundIdiomsAreDrawnAtThirtyPoints) {
  Game game(6);
  // Pic1 starts at font size 50. After the ending, a new stage prints its four background items at
  // size 30.
  EXPECT_EQ(game.form.Pic1.FontSize, 50);
  reach_ending(game);
  game.form.Timer1_Timer();  // one frame of the ending
  game.form.Cmd1_Click();
  game.start(1);
  EXPECT_EQ(game.form.Pic1.printed.size(), 4u);
  for (const PrintItem& item : game.form.Pic1.printed) EXPECT_EQ(item.size, 30);
}

}  // namespace
}  // namespace nemoka::testing
