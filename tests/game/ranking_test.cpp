// Ranking a finished game, the name entry and the record table's text.
#include "game_fixture.h"

namespace nemoka::testing {
namespace {

struct RankingGame : Game {
  RankingGame() {
    for (int i = 0; i <= 11; ++i) {
      // Entries 1 to 10 therefore hold 1000 down to 100, and entry 0 holds 1100 but is no place.
      form.best.Rec_score[i] = 1100 - 100 * i;  // entry i holds 1100 - 100 i
      form.best.Rec_stage[i] = static_cast<std::int16_t>(i);
      form.best.Rec_class[i] = "中";
      // Names are padded to 12 characters: e.g. "名前3" plus nine spaces.
      form.best.Rec_name[i] = "名前" + std::to_string(i) + std::string(12 - 2 - std::to_string(i).size(), ' ');
      form.best.Rec_date[i] = "日付" + std::to_string(i);
    }
    // Score_table falls from 2000 at index 0 to 0 at index 1000, two points a step.
    for (int i = 0; i <= 1000; ++i) g.plays.Score_table[i] = static_cast<std::int16_t>(2000 - 2 * i);
    // A placed entry records stage 4.
    form.Stage_no = 4;
  }
};

TEST(Ranking, PlaceAmongTheTenBestAndTheShiftOfEntries) {
  struct Case {
    int score, row;
  };
  // A tie goes above the entry it ties: 1000 ties row 1 and 500 ties row 6; 550 falls between 600
  // and 500; 99 is below row 10's 100, so no place.
  for (const Case& c : std::vector<Case>{{1000, 1}, {5000, 1}, {550, 6}, {500, 6}, {100, 10}, {99, 0}}) {
    SCOPED_TRACE(c.score);
    RankingGame game;
    BestGames before = game.form.best;
    game.form.Score = c.score;
    game.svc.names = {"勝者"};
    game.form.Rank();
    EXPECT_EQ(game.g.Rank_row, c.row);
    EXPECT_EQ(game.g.plays.Play_total, 1);
    // The name is asked for only when the score earns a place.
    EXPECT_EQ(game.svc.count("input box"), c.row == 0 ? 0 : 1);
    BestGames expected = before;
    if (c.row > 0) {
      // Rows from the new place down move one row lower, and row 10's old entry is dropped.
      for (int j = 10; j > c.row; --j) expected.copy_entry(j - 1, j);
      expected.Rec_score[c.row] = c.score;
      expected.Rec_stage[c.row] = 4;
      // The class letter for the fixture's time limit; it depends on the time limit, as the next
      // test shows.
      expected.Rec_class[c.row] = "初";
      expected.Rec_name[c.row] = "勝者          ";
      expected.Rec_date[c.row] = "2026/12/13";
    }
    EXPECT_EQ(game.form.best.Rec_score, expected.Rec_score);
    EXPECT_EQ(game.form.best.Rec_stage, expected.Rec_stage);
    EXPECT_EQ(game.form.best.Rec_class, expected.Rec_class);
    EXPECT_EQ(game.form.best.Rec_name, expected.Rec_name);
    EXPECT_EQ(game.form.best.Rec_date, expected.Rec_date);
  }
}

TEST(Ranking, NamesArePaddedCutAndMadeSafeAndTheClassLetterFollowsTheTimeLimit) {
  struct Case {
    std::string typed;
    int time_limit;
    std::string name, letter;
  };
  const std::vector<Case> cases{
      {"", 240, "            ", "初"},
      {"一二三四五六七八九十百千万", 120, "一二三四五六七八九十百千", "中"},
      {"ab\"c\nd", 90, "ab”c d      ", "上"},
      {"X", 100, "X           ", "初"},
  };
  for (const Case& c : cases) {
    RankingGame game;
    game.form.Time_limit = c.time_limit;
    game.form.Score = 850;
    game.svc.names = {c.typed};
    game.form.Rank();
    // A score of 850 lies between row 2's 900 and row 3's 800, so it takes row 3.
    EXPECT_EQ(game.svc.prompts.back(), "第 3入賞です。名前の入力を|名前入力");
    EXPECT_EQ(game.form.best.Rec_name[3], c.name);
    EXPECT_EQ(game.form.best.Rec_class[3], c.letter);
  }
}

TEST(Ranking, ScoreTablePlaceShiftAndNoPlace) {
  struct Case {
    int score, pos;
  };
  // Positions count from 1: 3000 goes above all, 1998 ties index 1, 1001 falls between 1002 and
  // 1000 at index 500, 0 ties index 1000, and -1 is below every score, so position 1001 means no
  // place.
  for (const Case& c : std::vector<Case>{{3000, 1}, {1998, 1}, {1000, 500}, {1001, 500}, {2, 999},
                                         {0, 1000}, {-1, 1001}}) {
    SCOPED_TRACE(c.score);
    RankingGame game;
    auto before = game.g.plays.Score_table;
    game.form.Score = c.score;
    game.form.Rankgai();
    EXPECT_EQ(game.g.Rank_pos, c.pos);
    auto expected = before;
    if (c.pos <= 1000) {
      // Scores from the new position down move one place lower, and the one at index 1000 is
      // dropped.
      for (int i = 1000; i > c.pos; --i) expected[i] = expected[i - 1];
      expected[c.pos] = static_cast<std::int16_t>(c.score);
    }
    EXPECT_EQ(game.g.plays.Score_table, expected);
  }
}

TEST(Ranking, TheEndOfTheEndingResetsTheWindow) {
  RankingGame game;
  game.form.Score = 10;
  game.form.Stage_no = 9;
  // Stage 9 with Play_state 999 stands for the ending's finish.
  game.form.Play_state = 999;
  game.form.Rank();
  // Ranking after the ending puts the window back to its first stage with no score.
  EXPECT_EQ(game.form.Stage_no, 1);
  EXPECT_EQ(game.form.Score, 0);
  EXPECT_FALSE(game.form.Cmd2.visible);
  EXPECT_TRUE(game.form.Cmd3.visible);
}

TEST(RecordTable, RowsLastLineAndRedRow) {
  RankingGame game;
  // Row positions are printed in twips at 15 per pixel.
  game.g.Twips_per_px_y = 15;
  game.form.best.Rec_score[3] = 1234;
  game.form.best.Rec_stage[3] = 5;
  // Emptying these optional fields stands for an entry the file does not hold.
  game.form.best.Rec_score[7].reset();
  game.form.best.Rec_class[7].reset();
  game.form.best.Rec_name[7].reset();
  game.form.best.Rec_score[5] = -5;  // only a hand-edited file holds these
  game.form.best.Rec_stage[5] = -3;
  game.form.best.Rec_score[6] = 123456;
  game.form.best.Rec_stage[6] = 123;

  struct Case {
    int play_state, rank_row, rank_pos, play_total;
    std::string last_line;  // "" when none is printed
  };
  // Play_state 0 prints no last line; 888 prints the place among all plays, or a notice when the
  // position is 1001.
  const std::vector<Case> cases{
      {0, 0, 0, 0, ""},
      {888, 3, 3, 57, "     今回の順位は、 57 回中　 3 位です。"},
      {888, 0, 1001, 12, " １０００番以内に入れなかった。！！"},
  };
  for (const Case& c : cases) {
    game.form.Play_state = c.play_state;
    game.g.Rank_row = c.rank_row;
    game.g.Rank_pos = static_cast<std::int16_t>(c.rank_pos);
    game.g.plays.Play_total = c.play_total;
    // The record table window must show while its modal runs and be hidden afterwards.
    game.svc.inside_record_table = [&] { EXPECT_TRUE(game.form2.visible); };
    game.form.CRT();
    EXPECT_FALSE(game.form2.visible);
    const auto& p = game.form2.Pic1.printed;
    // A header and ten rows, plus the last line when one is printed.
    ASSERT_EQ(p.size(), c.last_line.empty() ? 11u : 12u);
    EXPECT_EQ(p[0].text, " 　順位 　得  点　 面 　級　　日　時　名　　前　");
    EXPECT_EQ(p[0].colour, 1);
    EXPECT_EQ(p[0].size, 15);
    for (int i = 1; i <= 10; ++i) {
      EXPECT_EQ(p[i].x, 150.0);
      // Row i lies 25 pixels below the one before, starting at 35 pixels; e.g. row 1 at 35 × 15 =
      // 525 twips.
      EXPECT_EQ(p[i].y, (25 * i + 10) * 15.0);
      // Colour 4 marks the row just ranked; rank_row 0 marks none.
      EXPECT_EQ(p[i].colour, i == c.rank_row ? 4 : 1);
    }
    // The score is zero-filled to five digits and the stage to two.
    EXPECT_EQ(p[3].text, " 03位 01234点 05面 中 日付3 名前3         ");
    EXPECT_EQ(p[7].text, " 07位点 07面  日付7 ");  // an entry the file left empty
    // The sign stands before the zero-filled digits; a longer number keeps all its digits.
    EXPECT_EQ(p[5].text, " 05位 -00005点 -03面 中 日付5 名前5         ");
    EXPECT_EQ(p[6].text, " 06位 123456点 123面 中 日付6 名前6         ");
    if (!c.last_line.empty()) {
      EXPECT_EQ(p[11].text, c.last_line);
      EXPECT_EQ(p[11].colour, 0);
      EXPECT_EQ(p[11].x, 0.0);  // the line after row 10, at the left edge
      EXPECT_FALSE(p[11].y.has_value());
    }
  }
  // Each of the three CRT calls opens the record table once.
  EXPECT_EQ(game.svc.count("record table"), 3);
}

}  // namespace
}  // namespace nemoka::testing
