// The three ends of a stage: cleared, timed out, quit.
#include <filesystem>

#include "game_fixture.h"

namespace nemoka::testing {
namespace {

// Leaves one idiom of the stage to find, one whose cards are all free; returns its index.
int leave_one_idiom(Game& game) {
  Form1& f = game.form;
  int last = 0;
  // The search stops at the first idiom whose every character shows on a free card.
  for (int k = 1; k <= f.Idiom_count && last == 0; ++k) {
    bool all_free = true;
    // free_card_with gives a negative result when no free card shows that face.
    for (const std::string& face : utf8_chars(f.Questions[k])) all_free &= game.free_card_with(face) >= 0;
    if (all_free) last = k;
  }
  // "0" marks an idiom as found, so every other idiom counts as already taken.
  for (int k = 1; k <= f.Idiom_count; ++k)
    if (k != last) f.Questions[k] = "0";
  // Found_count is set to match, so taking the remaining idiom ends the stage.
  f.Found_count = f.Idiom_count - 1;
  // Returns 0 when no idiom has all its cards free.
  return last;
}

TEST(StageClear, BonusesCaptionsAndLabelPlaces) {
  struct Case {
    int stage, class_no;
    bool dora_last;
    int time_left;  // after the last idiom's four seconds
    int dora_bonus, stage_bonus, lbl4_top, lbl5_top;
  };
  const std::vector<Case> cases{
      {1, 1, true, 200, 70, 120, 4500, 4980},
      {3, 2, false, 50, 0, 370, 4500, 4980},
      {4, 3, true, 7, 290, 533, 6380, 6860},
      {7, 1, false, 94, 0, 346, 6380, 6860},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    Game game(c.stage);
    Form1& f = game.form;
    if (c.class_no == 2) f.Opt2_Click();
    if (c.class_no == 3) f.Option3_Click();
    game.start(c.stage);
    const int last = leave_one_idiom(game);
    ASSERT_GT(last, 0);
    // When the dora is not the last idiom, it is another idiom that is already marked found.
    f.Dora_no = c.dora_last ? last : (last == 1 ? 2 : 1);
    // A found idiom reads "0", so a placeholder dora word is used in its place.
    f.Dora_word = f.Questions[f.Dora_no] == "0" ? "ドラ熟語" : f.Questions[f.Dora_no];
    f.Score = 100;
    // Taking the idiom adds four seconds, so the clock starts four below the case's value.
    f.Time_left = static_cast<std::int16_t>(c.time_left - 4);
    game.svc.sounds.clear();
    ASSERT_TRUE(game.take_idiom(f.Questions[last]));

    EXPECT_EQ(game.svc.count("commentary"), 1);
    EXPECT_EQ(game.form4.picture, game.g.App_dir + "cut11.jpg");
    EXPECT_EQ(game.g.Msg_reason, 3);
    EXPECT_EQ(game.g.Msg_stage, c.stage);
    EXPECT_EQ(game.g.Dora_taken, c.dora_last ? 1 : 0);
    EXPECT_EQ(game.svc.sounds.back(), "start.wav");
    EXPECT_EQ(f.Lbl2.caption, "第" + number_text(c.stage) + "面クリア");
    EXPECT_EQ(f.Lbl4.caption, "この面のボーナス点");
    EXPECT_EQ(f.Lbl5.caption, "ドラ:" + number_text(c.dora_bonus) + "点 時間:" +
                                  number_text(c.stage_bonus) + "点");
    EXPECT_EQ(f.Lbl4.top, c.lbl4_top);
    EXPECT_EQ(f.Lbl5.top, c.lbl5_top);
    // Each idiom adds 10 per class level; e.g. stage 3, class 2: 100 + 20 + 0 + 370 = 490.
    const int score = 100 + 10 * c.class_no + c.dora_bonus + c.stage_bonus;
    EXPECT_EQ(f.Score, score);
    EXPECT_EQ(f.Lbl1.caption, "現在の得点 " + number_text(score) + "点");
    EXPECT_EQ(f.Stage_no, c.stage + 1);
    EXPECT_EQ(f.Cmd1.caption, "第" + number_text(c.stage + 1) + "面 開始");
    EXPECT_TRUE(f.Cmd1.visible && f.Cmd3.visible && f.Pic1.visible);
    EXPECT_FALSE(f.Cmd2.visible || f.Pic5.visible);
    EXPECT_EQ(f.Timer2.Interval, 0);
    EXPECT_EQ(f.Timer3.Interval, 0);
    for (const Surface& card : f.Pic2) EXPECT_FALSE(card.visible);
    EXPECT_EQ(f.Taken_count, 1);
    EXPECT_EQ(f.Taken_word, "");
    const std::string dora_line = "\r今回のドラ＝" + f.Dora_word;
    const bool ends_with_dora = f.Lbl3.caption.size() >= dora_line.size() &&
        f.Lbl3.caption.compare(f.Lbl3.caption.size() - dora_line.size(), dora_line.size(), dora_line) == 0;
    // The closing text names the dora only when it was not taken.
    EXPECT_EQ(ends_with_dora, !c.dora_last);

    // The next press starts the next stage with the score carried over.
    f.Cmd1_Click();
    // The next stage's label starts with its stage number.
    EXPECT_EQ(f.Lbl6.caption.rfind("第" + number_text(c.stage + 1) + "面", 0), 0u);
    EXPECT_EQ(f.Score, score);
  }
}

TEST(StageClear, ClosingTheCommentaryByItsCloseBoxLeavesTheQuitButtonHidden) {
  Game game;
  game.svc.commentary_close = ModalClose::CloseBox;
  game.start(1);
  ASSERT_TRUE(game.solve_stage());
  EXPECT_TRUE(game.form.Cmd1.visible);
  // Closed by its close box, the clear commentary leaves the quit button hidden.
  EXPECT_FALSE(game.form.Cmd3.visible);
  EXPECT_FALSE(game.form4.visible);
}

TEST(StageClear, TheEighthStageAddsTheFinalBonusAndStartsTheEnding) {
  for (int class_no = 1; class_no <= 3; ++class_no) {
    Game game(class_no);
    if (class_no == 2) game.form.Opt2_Click();
    if (class_no == 3) game.form.Option3_Click();
    game.start(8);
    const std::string caption = game.form.Cmd1.caption;
    // Its result is not checked here; the loop below finds the one idiom left.
    leave_one_idiom(game);
    game.form.Score = 1000;
    game.form.Time_left = 50;
    const int last = [&] {
      for (int k = 1; k <= game.form.Idiom_count; ++k)
        if (game.form.Questions[k] != "0") return k;
      return 0;
    }();
    game.form.Dora_no = last;
    ASSERT_TRUE(game.take_idiom(game.form.Questions[last]));
    // For class 1: (50 + 160) + (300 - 54 + 160) = 616, so the score is 1000 + 10 + 616 + 500 =
    // 2126.
    const int bonus = (50 + 160 * class_no) + (300 - 54 + 160 * class_no);
    const int score = 1000 + 10 * class_no + bonus + 500 * class_no;
    EXPECT_EQ(game.form.Score, score);
    EXPECT_EQ(game.form.Stage_no, 9);
    // The eighth clear moves to stage 9 and starts the ending on a 100 ms timer.
    EXPECT_EQ(game.form.Ending_mode, 1);
    EXPECT_EQ(game.form.Timer1.Interval, 100);
    // The start button's caption is left as it was.
    EXPECT_EQ(game.form.Cmd1.caption, caption);
    EXPECT_EQ(game.form.Lbl1.caption, "現在の得点 " + number_text(score) + "点");
  }
}

TEST(Quitting, IdiomsNotFoundAreListedTwoToALine) {
  struct Case {
    int left;
    std::string expected;  // with A, B, C standing for the idioms left
  };
  // Idioms go two to a line, three spaces apart; two left still end their line with a second CR
  // before the closing words.
  for (const Case& c : std::vector<Case>{{1, "A\r以上取れなかった熟語"},
                                         {2, "A   B\r\r以上取れなかった熟語"},
                                         {3, "A   B\rC\r以上取れなかった熟語"}}) {
    Game game;
    game.svc.commentary_close = ModalClose::CloseBox;
    game.start(1);
    Form1& f = game.form;
    std::vector<std::string> left;
    for (int k = 1; k <= f.Idiom_count; ++k) {
      // Every third question is kept until c.left are kept; every other one is marked found.
      if (static_cast<int>(left.size()) < c.left && k % 3 == 0)
        left.push_back(f.Questions[k]);
      else
        f.Questions[k] = "0";
    }
    std::string lbl3;
    // Lbl3 is read while the record table shows, when it holds the list of unfound idioms.
    game.svc.inside_record_table = [&] { lbl3 = f.Lbl3.caption; };
    f.Cmd2_Click();
    std::string expected = c.expected;
    for (std::size_t i = 0; i < left.size(); ++i) {
      const std::string letter(1, static_cast<char>('A' + i));
      expected.replace(expected.find(letter), 1, left[i]);
    }
    EXPECT_EQ(lbl3, expected);
    EXPECT_EQ(f.Lbl3.fore_colour, 1);
  }
}

TEST(Quitting, TheQuitCommentarysButtonSavesTheRecordsThenEndsWithoutRanking) {
  Game game;
  game.svc.names = {"最初の人"};
  // First a game that is ranked: it times out.
  game.start(1);
  // One second left and one tick time the game out, which ranks it.
  game.form.Time_left = 1;
  game.form.Timer2_Timer();
  ASSERT_EQ(game.g.plays.Play_total, 1);
  // The name is padded with spaces to 12 characters: four kanji and eight spaces.
  ASSERT_EQ(game.form.best.Rec_name[1], "最初の人        ");
  // Then a game quit in the middle, its commentary closed by the button.
  game.form.Cmd1_Click();
  game.start();
  game.form.Score = 500;
  int ticks_acted = 0;
  // Clock ticks delivered while the quit commentary shows must not change the time left.
  game.svc.inside_commentary = [&] {
    const int before = game.form.Time_left;
    game.form.Timer2_Timer();
    ticks_acted += game.form.Time_left != before;
  };
  game.svc.windows.clear();
  game.form.Cmd2_Click();
  EXPECT_EQ(ticks_acted, 0);
  // Quitting by the button opens only the commentary, with no name entry or record table.
  EXPECT_EQ(game.svc.windows, std::vector<std::string>{"commentary"});
  EXPECT_EQ(game.form4.Lbl1.caption.rfind("中途終了です。", 0), 0u);
  EXPECT_EQ(game.form4.picture, game.g.App_dir + "cut22.jpg");
  EXPECT_EQ(game.svc.end_calls, 1);
  EXPECT_EQ(game.g.plays.Play_total, 1);  // the quit game is not ranked
  // The files hold the game ranked earlier.
  const RecordTables saved = Load_score(game.g.App_dir);
  EXPECT_EQ(saved.plays.Play_total, 1);
  EXPECT_EQ(saved.best.Rec_name[1], "最初の人        ");
  EXPECT_EQ(game.form.Entry_flag, 0);  // nothing ran after the end
  // The window is not set up for a new game after the program ends.
  EXPECT_NE(game.form.Cmd1.caption, "新規スタート");
}

TEST(Quitting, OnlyTheQuitCommentarysButtonIsDescribedAsEndingTheProgram) {
  Game game;
  game.svc.commentary_close = ModalClose::CloseBox;
  game.svc.names = {"一", "二"};
  std::vector<std::string> told;  // the button's description in each commentary
  game.svc.inside_commentary = [&] { told.push_back(game.form4.button_help); };
  game.start(1);
  game.form.Time_left = 1;
  game.form.Timer2_Timer();  // timed out
  game.form.Cmd1_Click();
  game.start();
  game.form.Cmd2_Click();  // quit
  // Only the quit commentary carries the help text for its button; the time-out's is empty.
  EXPECT_EQ(told, (std::vector<std::string>{"", kQuitButtonHelp}));
}

TEST(Quitting, ClosingTheQuitCommentaryByItsCloseBoxRanksTheGame) {
  Game game;
  game.svc.commentary_close = ModalClose::CloseBox;
  game.start(2);
  game.form.Cmd2_Click();
  EXPECT_FALSE(game.svc.ended());
  // Closed by its close box, the quit commentary leads on to name entry and the record table, as a
  // ranked game does.
  EXPECT_EQ(game.svc.windows,
            (std::vector<std::string>{"commentary", "input box", "record table"}));
  EXPECT_EQ(game.g.plays.Play_total, 1);
  // The quit game is recorded at the stage it was quit on, stage 2.
  EXPECT_EQ(game.form.best.Rec_stage[1], 2);
  EXPECT_EQ(game.form.Entry_flag, 999);
  EXPECT_EQ(game.form.Play_state, 0);
  EXPECT_FALSE(std::filesystem::exists(game.dir.path / "Kiroku.log"));  // written at quit only
}

}  // namespace
}  // namespace nemoka::testing
