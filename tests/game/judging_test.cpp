// Picking cards, judging four picks, scoring and the give-back.
#include "game_fixture.h"

namespace nemoka::testing {
namespace {

// An idiom of the stage whose four cards are all free from the start.
int free_idiom(const Game& game, int skip = 0) {
  // Returns the first idiom, counting from 1, that is neither skipped nor already found ("0") and
  // has a free card for each of its four faces. Returns 0 when there is none.
  for (int k = 1; k <= game.form.Idiom_count; ++k) {
    if (k == skip || game.form.Questions[k] == "0") continue;
    bool all_free = true;
    for (const std::string& face : utf8_chars(game.form.Questions[k]))
      all_free &= game.free_card_with(face) >= 0;
    if (all_free) return k;
  }
  return 0;
}

// Returns the first covered card in shown_cards order, or -1 when every card is free.
int covered_card(const Game& game) {
  for (const CardCell& cell : game.shown_cards())
    if (game.covered(cell)) return cell.card;
  return -1;
}

// Class numbers 1 to 3 select their option handler. Any other number leaves the class as it is.
void choose_class(Form1& form, int class_no) {
  if (class_no == 1) form.Opt1_Click();
  if (class_no == 2) form.Opt2_Click();
  if (class_no == 3) form.Option3_Click();
}

// Every change scales with the class number. For class 2, a right idiom gives +20, a covered pick
// costs 4, and a give-back costs 4 more.
TEST(Judging, ScoreChangesScaleWithTheClass) {
  for (int class_no = 1; class_no <= 3; ++class_no) {
    SCOPED_TRACE(class_no);
    Game game(11, distinct_face_words());
    choose_class(game.form, class_no);
    game.start(1);
    Form1& f = game.form;

    const int k = free_idiom(game);
    ASSERT_GT(k, 0);
    const std::string idiom = f.Questions[k];
    ASSERT_TRUE(game.take_idiom(idiom));
    EXPECT_EQ(f.Score, 10 * class_no);
    EXPECT_EQ(f.Lbl1.caption, "現在の得点＝" + number_text(10 * class_no) + "点");
    EXPECT_EQ(f.Lbl2.caption, "正　　解　！！");
    EXPECT_EQ(game.svc.sounds.back(), "seikai.wav");
    EXPECT_EQ(f.Questions[k], "0");
    // Taken_count returns to 1 after each judgment, so 1 means no pick is pending.
    EXPECT_EQ(f.Taken_count, 1);
    EXPECT_EQ(f.Taken_word, "");

    const int before = f.Score;
    const std::string caption = f.Lbl1.caption;
    const int card = covered_card(game);
    ASSERT_GE(card, 0);
    f.Pic2_MouseDown(card, kLeftButton);
    EXPECT_EQ(f.Lbl2.caption, "取れません。");
    EXPECT_EQ(game.svc.sounds.back(), "Modosu.wav");
    EXPECT_EQ(f.Score, before - 2 * class_no);
    // The score has already dropped, but Lbl1 still shows the old score.
    EXPECT_EQ(f.Lbl1.caption, caption);  // refreshed only by the next judgment
    EXPECT_TRUE(f.Pic2[card].visible);

    // A give-back with no picks pending still costs the penalty.
    f.Pic1_MouseDown(kRightButton);
    EXPECT_EQ(f.Lbl2.caption, "やり直しです。!!");
    EXPECT_EQ(game.svc.sounds.back(), "modosu.wav");
    EXPECT_EQ(f.Score, before - 4 * class_no);
  }
}

TEST(Judging, PenaltiesNeverTakeTheScoreBelowZero) {
  struct Case {
    int class_no, score, expected;
  };
  // The penalty is twice the class, clamped at zero. Class 1 from 1 gives 0 and from 3 gives 1.
  // Class 3 from 4 gives 0 and from 7 gives 1.
  for (const Case& c : std::vector<Case>{{1, 0, 0}, {1, 1, 0}, {1, 3, 1}, {3, 4, 0}, {3, 7, 1}}) {
    Game game(5);
    choose_class(game.form, c.class_no);
    game.start(1);
    game.form.Score = c.score;
    game.form.Pic1_MouseDown(kRightButton);
    EXPECT_EQ(game.form.Score, c.expected) << c.class_no << " " << c.score;
    // The score is reset so the covered-card penalty starts from the same value as the give-back.
    game.form.Score = c.score;
    game.form.Pic2_MouseDown(covered_card(game), kLeftButton);
    EXPECT_EQ(game.form.Score, c.expected) << c.class_no << " " << c.score;
  }
}

TEST(Judging, PicksShowTheirCharactersAndAGiveBackRestoresThemAll) {
  Game game(21, distinct_face_words());
  game.start(1);
  Form1& f = game.form;
  const int k = free_idiom(game);
  const auto faces = utf8_chars(f.Questions[k]);
  std::vector<int> cards;
  std::string shown;
  for (int j = 0; j < 3; ++j) {
    cards.push_back(game.free_card_with(faces[j]));
    f.Pic2_MouseDown(cards.back(), kLeftButton);
    shown += faces[j];
    // Each pick adds its character to Lbl2 and hides its card.
    EXPECT_EQ(f.Lbl2.caption, shown);
    EXPECT_FALSE(f.Pic2[cards.back()].visible);
  }
  // The snapshot holds the board with the three picked cells emptied, so the give-back must make
  // the board differ from it.
  const auto board = f.Board;
  // The right click lands on a fourth card but only gives back the three picks.
  f.Pic2_MouseDown(game.free_card_with(faces[3]), kRightButton);  // right click on any card
  for (int card : cards) EXPECT_TRUE(f.Pic2[card].visible);
  EXPECT_EQ(f.Taken_count, 1);
  EXPECT_EQ(f.Taken_word, "");
  int restored = 0;
  for (const CardCell& cell : game.shown_cards())
    for (int j = 0; j < 3; ++j) restored += f.Board[cell.layer][cell.row][cell.col] == faces[j];
  EXPECT_EQ(restored, 3);
  EXPECT_NE(f.Board, board);
}

TEST(Judging, WrongOrderAndRepeatedIdiomsAreWrong) {
  Game game(4, distinct_face_words());
  game.start(1);
  Form1& f = game.form;
  const int k = free_idiom(game);
  const std::string idiom = f.Questions[k];
  auto faces = utf8_chars(idiom);
  std::string reversed;
  for (auto it = faces.rbegin(); it != faces.rend(); ++it) reversed += *it;
  const auto board = f.Board;
  // All four cards are free, so take_idiom completes the four picks. The reversed order is judged
  // wrong.
  ASSERT_TRUE(game.take_idiom(reversed));
  EXPECT_EQ(f.Lbl2.caption, "間違いです。!!");
  EXPECT_EQ(game.svc.sounds.back(), "modosu.wav");
  EXPECT_EQ(f.Board, board);  // every card back in its own cell
  // A wrong idiom costs 2, but the score was 0, so it stays at 0.
  EXPECT_EQ(f.Score, 0);

  ASSERT_TRUE(game.take_idiom(idiom));
  EXPECT_EQ(f.Score, 10);

  // Write the found idiom's faces onto four other free cards: it still does not score again.
  const int other = free_idiom(game);
  ASSERT_GT(other, 0);
  const auto other_faces = utf8_chars(f.Questions[other]);
  // The other idiom's faces are overwritten with the found idiom's characters, so it can be picked
  // a second time.
  for (int j = 0; j < 4; ++j)
    for (const CardCell& cell : game.shown_cards())
      if (f.Board[cell.layer][cell.row][cell.col] == other_faces[j])
        f.Board[cell.layer][cell.row][cell.col] = faces[j];
  ASSERT_TRUE(game.take_idiom(idiom));
  EXPECT_EQ(f.Lbl2.caption, "間違いです。!!");
  // The repeat is judged wrong: 10 minus 2 gives 8, and the found count stays at 1.
  EXPECT_EQ(f.Score, 8);
  EXPECT_EQ(f.Found_count, 1);
}

TEST(Judging, FoundIdiomsAreListedTwoToALine) {
  Game game(8, distinct_face_words());
  game.start(1);
  Form1& f = game.form;
  std::vector<std::string> found;
  for (int n = 0; n < 3; ++n) {
    const int k = free_idiom(game);
    ASSERT_GT(k, 0);
    found.push_back(f.Questions[k]);
    ASSERT_TRUE(game.take_idiom(found.back()));
  }
  // Each found idiom is followed by three spaces, and a "\r" comes after every second one.
  EXPECT_EQ(f.Lbl3.caption, found[0] + "   " + found[1] + "\r" + found[2] + "   ");
  EXPECT_EQ(f.Found_count, 3);
}

TEST(Judging, ARightIdiomAddsFourSecondsUpToTheLimitPlusFour) {
  Game game(9, distinct_face_words());
  game.form.Option3_Click();  // 90 seconds
  game.start(1);
  Form1& f = game.form;
  f.Timer2_Timer();
  ASSERT_EQ(f.Time_left, 89);
  ASSERT_TRUE(game.take_idiom(f.Questions[free_idiom(game)]));
  // The right idiom adds 4 seconds: 89 becomes 93.
  EXPECT_EQ(f.Time_left, 93);
  ASSERT_TRUE(game.take_idiom(f.Questions[free_idiom(game)]));
  // The second right idiom stops at the limit plus four, 94, instead of 97.
  EXPECT_EQ(f.Time_left, 94);
  f.Timer2_Timer();
  // A tick from 94 lands on 89, one below the limit, not on 93.
  EXPECT_EQ(f.Time_left, 89);
}

}  // namespace
}  // namespace nemoka::testing
