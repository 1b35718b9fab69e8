// What a screen reader is told as a game is played: each event's news, what the modal windows
// are preceded by, and the summary on demand.
#include <functional>

#include "game/announcements.h"
#include "game_fixture.h"

namespace nemoka::testing {
namespace {

using Lines = std::vector<std::string>;

// A game whose front end asks the announcer after every event and before every modal window,
// as the windows do.
struct Listened : Game {
  Announcer announcer;
  std::vector<Lines> said;  // one entry per look that said something

  explicit Listened(unsigned seed = 1, WordData words = shared_face_words()) : Game(seed, std::move(words)) {
    EXPECT_TRUE(announcer.news(form).empty()) << "the first look says nothing";
    const auto look = [this] { hear(); };
    svc.inside_commentary = look;
    svc.inside_record_table = look;
    svc.inside_input_box = look;
  }
  void hear() {
    Lines lines = announcer.news(form);
    if (!lines.empty()) said.push_back(std::move(lines));
  }
  // The event, then the front end's look: what was said, look by look.
  std::vector<Lines> after(const std::function<void()>& event) {
    said.clear();
    event();
    hear();
    return said;
  }
  // The same when one look is expected.
  Lines heard(const std::function<void()>& event) {
    const std::vector<Lines> looks = after(event);
    EXPECT_LE(looks.size(), 1u);
    return looks.empty() ? Lines{} : looks.front();
  }
  Lines press(int card, int button = kLeftButton) {
    return heard([&] { form.Pic2_MouseDown(card, button); });
  }
  // The preview's countdown to the deal, each tick looked at; what the deal said.
  Lines count_down() {
    Lines at_deal;
    while (form.Timer1.Interval == 1000) {
      const bool last = form.Time_left == 1;
      const Lines lines = heard([&] { form.Timer1_Timer(); });
      if (last) at_deal = lines;
      else EXPECT_EQ(lines, Lines{}) << "the countdown is not said";
    }
    return at_deal;
  }
  int free_idiom() const {
    for (int k = 1; k <= form.Idiom_count; ++k) {
      if (form.Questions[k] == kFoundIdiom) continue;
      bool all_free = true;
      for (const std::string& face : utf8_chars(form.Questions[k])) all_free &= free_card_with(face) >= 0;
      if (all_free) return k;
    }
    return 0;
  }
  int covered_card() const {
    for (const CardCell& cell : shown_cards())
      if (covered(cell)) return cell.card;
    return -1;
  }
};

TEST(Announcements, ThePreviewSaysItsIdiomsAndDoraOnceAndTheDealStartsThePlay) {
  Listened game(3);
  Form1& f = game.form;
  const Lines preview = game.heard([&] { f.Cmd1_Click(); });
  Lines expected{"第 1面（初級）", "< 今回出るネモカ　>"};
  for (int k = 1; k <= f.Idiom_count; ++k) expected.push_back(f.Questions[k]);
  expected.push_back("今回のドラ＝" + f.Dora_word);
  EXPECT_EQ(preview, expected);

  EXPECT_EQ(game.count_down(), (Lines{"第 1面 開始。持ち時間 240秒", "現在の得点＝ 0点"}));
  // The clock's ticks say nothing until the first spoken point; the balloons never do.
  EXPECT_EQ(game.heard([&] { f.Timer2_Timer(); f.Timer3_Timer(); }), Lines{});
}

TEST(Announcements, PicksVerdictsAndScoreChanges) {
  Listened game(4, distinct_face_words());
  Form1& f = game.form;
  game.after([&] { game.start(1); });

  // A covered card at a score of nothing to lose: the verdict without a change.
  const int covered = game.covered_card();
  ASSERT_GE(covered, 0);
  EXPECT_EQ(game.press(covered), Lines{"取れません。"});

  // Four picks: the kanji taken so far, then the verdict with the idiom and the score.
  const int k = game.free_idiom();
  ASSERT_GT(k, 0);
  const std::string idiom = f.Questions[k];
  const Lines faces = utf8_chars(idiom);
  EXPECT_EQ(game.press(game.free_card_with(faces[0])), Lines{faces[0]});
  EXPECT_EQ(game.press(game.free_card_with(faces[1])), Lines{faces[0] + faces[1]});
  EXPECT_EQ(game.press(game.free_card_with(faces[2])), Lines{faces[0] + faces[1] + faces[2]});
  EXPECT_EQ(game.press(game.free_card_with(faces[3])),
            (Lines{"正　　解　！！ " + idiom + " ＋10点", "現在の得点＝ 10点"}));

  // The same verdict again is said again while it costs points; the score label is not
  // refreshed by it, so no score line follows.
  const int still_covered = game.covered_card();
  ASSERT_GE(still_covered, 0);
  EXPECT_EQ(game.press(still_covered), Lines{"取れません。 －2点"});
  EXPECT_EQ(game.press(still_covered), Lines{"取れません。 －2点"});

  // A give-back, with or without picks, anywhere on the board.
  const int other = game.free_idiom();
  ASSERT_GT(other, 0);
  const Lines other_faces = utf8_chars(f.Questions[other]);
  EXPECT_EQ(game.press(game.free_card_with(other_faces[0])), Lines{other_faces[0]});
  EXPECT_EQ(game.heard([&] { f.Pic1_MouseDown(kRightButton); }), Lines{"やり直しです。!! －2点"});
  EXPECT_EQ(game.heard([&] { f.Pic1_MouseDown(kRightButton); }), Lines{"やり直しです。!! －2点"});

  // Three kanji of one idiom and a fourth of another: wrong, and the score label shows the
  // penalty at last.
  std::vector<int> cards;
  for (int j = 0; j < 3; ++j) cards.push_back(game.free_card_with(other_faces[static_cast<std::size_t>(j)]));
  for (const CardCell& cell : game.shown_cards())
    if (!game.covered(cell) && std::find(cards.begin(), cards.end(), cell.card) == cards.end() &&
        f.Board[cell.layer][cell.row][cell.col] != other_faces[3]) {
      cards.push_back(cell.card);
      break;
    }
  ASSERT_EQ(cards.size(), 4u);
  for (int j = 0; j < 3; ++j) game.press(cards[static_cast<std::size_t>(j)]);
  EXPECT_EQ(game.press(cards[3]), (Lines{"間違いです。!! －2点", "現在の得点＝ 0点"}));
}

TEST(Announcements, TheClockIsSaidAtSixtyThirtyAndTenSecondsThenTheTimeOut) {
  Listened game(5);
  Form1& f = game.form;
  game.after([&] { game.start(1); });
  Lines idioms(f.Questions.begin() + 1, f.Questions.begin() + 1 + f.Idiom_count);
  idioms.push_back("以上取れなかった熟語");
  std::vector<std::pair<int, Lines>> spoken;  // seconds left after the tick, what was said
  while (f.Timer2.Interval > 0) {
    const std::vector<Lines> looks = game.after([&] { f.Timer2_Timer(); });
    for (const Lines& lines : looks) spoken.emplace_back(f.Time_left, lines);
    if (f.Time_left == 0) break;
  }
  ASSERT_GE(spoken.size(), 4u);
  EXPECT_EQ(spoken[0], (std::pair<int, Lines>{60, {"残り 60秒"}}));
  EXPECT_EQ(spoken[1], (std::pair<int, Lines>{30, {"残り 30秒"}}));
  EXPECT_EQ(spoken[2], (std::pair<int, Lines>{10, {"残り 10秒"}}));
  // Before the commentary: the time-out; before the name box: the idioms not found, as the
  // list beside the board pairs them.
  ASSERT_EQ(spoken.size(), 6u);
  EXPECT_EQ(spoken[3].second, Lines{"時間切れです。"});
  EXPECT_EQ(spoken[4].second, idioms);
  // After it, the start button's new caption, not the next game's list that shows unplayed.
  EXPECT_EQ(spoken[5].second, Lines{"新規スタート"});

  // A right idiom's four seconds can take the clock back over a point, to be said again.
  Listened again(5);
  again.after([&] { again.start(1); });
  again.form.Time_left = 61;
  EXPECT_EQ(again.heard([&] { again.form.Timer2_Timer(); }), Lines{"残り 60秒"});
  again.form.Time_left = 63;
  EXPECT_EQ(again.heard([&] { again.form.Timer2_Timer(); }), Lines{});
  again.form.Time_left = 61;
  EXPECT_EQ(again.heard([&] { again.form.Timer2_Timer(); }), Lines{"残り 60秒"});
}

TEST(Announcements, AClearSaysTheLastVerdictBeforeTheCommentaryThenTheBonusesAndTheNextStage) {
  Listened game(6, distinct_face_words());
  Form1& f = game.form;
  game.after([&] { game.start(1); });
  // All idioms but one are found; the dora is another, so its line follows the clear.
  int last = game.free_idiom();
  ASSERT_GT(last, 0);
  for (int k = 1; k <= f.Idiom_count; ++k)
    if (k != last) f.Questions[k] = kFoundIdiom;
  f.Found_count = f.Idiom_count - 1;
  f.Dora_no = last == 1 ? 2 : 1;
  f.Dora_word = "一石二鳥";
  game.after([] {});
  const std::string idiom = f.Questions[last];
  const Lines faces = utf8_chars(idiom);
  for (int j = 0; j < 3; ++j) game.press(game.free_card_with(faces[static_cast<std::size_t>(j)]));
  const std::vector<Lines> looks = game.after([&] { f.Pic2_MouseDown(game.free_card_with(faces[3]), kLeftButton); });
  ASSERT_EQ(looks.size(), 2u);
  EXPECT_EQ(looks[0], (Lines{"正　　解　！！ " + idiom + " ＋10点", "今回のドラ＝一石二鳥", "現在の得点＝ 10点"}));
  EXPECT_EQ(looks[1], (Lines{"第 1面クリア", "この面のボーナス点", f.Lbl5.caption, f.Lbl1.caption, "第 2面 開始"}));
  EXPECT_EQ(f.Lbl1.caption, "現在の得点 " + number_text(f.Score) + "点");

  // The next stage's preview.
  const Lines next = game.heard([&] { f.Cmd1_Click(); });
  ASSERT_GE(next.size(), 2u);
  EXPECT_EQ(next[0], "第 2面（初級）");
}

TEST(Announcements, TheQuitButtonSaysSoAndTheIdiomsNotFound) {
  Listened game(7);
  Form1& f = game.form;
  game.after([&] { game.start(1); });
  Lines idioms(f.Questions.begin() + 1, f.Questions.begin() + 1 + f.Idiom_count);
  idioms.push_back("以上取れなかった熟語");
  game.svc.commentary_close = ModalClose::CloseBox;  // the game goes on to its ranking
  const std::vector<Lines> looks = game.after([&] { f.Cmd2_Click(); });
  ASSERT_EQ(looks.size(), 3u);
  EXPECT_EQ(looks[0], Lines{"中途終了です。"});
  EXPECT_EQ(looks[1], idioms);
  EXPECT_EQ(looks[2], Lines{"新規スタート"});
  // The new start goes back to the first stage.
  EXPECT_EQ(game.heard([&] { f.Cmd1_Click(); }), (Lines{"第１面（初級）", "第 1面 開始"}));
}

TEST(Announcements, TheClassChoiceIsSaid) {
  Listened game;
  EXPECT_EQ(game.heard([&] { game.form.Opt2_Click(); }), Lines{"第１面（中級）"});
  EXPECT_EQ(game.heard([&] { game.form.mnuJoukyu_Click(); }), Lines{"第１面 （上級）"});
}

TEST(Announcements, TheEndingSaysEachLineOnceAsItScrollsIn) {
  Listened game(2, shared_face_words(kIdiomCapacity));
  Form1& f = game.form;
  game.after([&] { game.start(8); });
  ASSERT_TRUE(game.solve_stage());
  ASSERT_EQ(f.Ending_mode, 1);
  const Lines cleared = game.heard([] {});
  ASSERT_FALSE(cleared.empty());
  EXPECT_EQ(cleared.back(), "満願成就");

  const std::string stop = "エンディングを止める。";
  Lines scroll;
  int ticks = 0, looks_with_lines = 0;
  while (f.Ending_mode == 1) {
    const Lines lines = game.heard([&] { f.Timer1_Timer(); });
    ++ticks;
    if (ticks == 1) {
      EXPECT_EQ(lines.back(), stop);
      EXPECT_LT(lines.size(), 10u) << "only the lines in view";
    }
    if (!lines.empty()) ++looks_with_lines;
    for (const std::string& line : lines)
      if (line != stop || ticks > 1) scroll.push_back(line);
  }
  // The scroll stops before the end of the list comes into view: what came, in order, once.
  Lines list{"得点" + number_text(f.Score) + "点", "＜特別ボーナス点 500 点＞"};
  for (int k = 1; k < game.g.words.Idiom_total; ++k) list.push_back(game.g.words.Idiom_list[static_cast<std::size_t>(k)]);
  ASSERT_GT(scroll.size(), 150u);
  ASSERT_LT(scroll.size(), list.size());
  EXPECT_EQ(scroll, Lines(list.begin(), list.begin() + static_cast<long>(scroll.size())));
  EXPECT_GT(looks_with_lines, 150) << "the lines come as they scroll, not at once";
  // Stopped at its end, the game is ranked and the window goes back to the start.
  const Lines after = game.heard([&] { f.Timer1_Timer(); });
  EXPECT_EQ(after, (Lines{"第１面（初級）", "第 1面 開始"}));
}

TEST(Announcements, TheSummarySaysTheScoreTheTimeAndTheIdiomsLeft) {
  Listened game(8, distinct_face_words());
  Form1& f = game.form;
  EXPECT_EQ(summary(f), (Lines{"第１面（初級）", "現在の得点＝ 0点"}));

  f.Cmd1_Click();
  f.Timer1_Timer();
  Lines preview = summary(f);
  ASSERT_EQ(preview.size(), 2u + 1u + 1u + 10u + 1u);
  EXPECT_EQ(preview[2], "あと 11秒");
  EXPECT_EQ(preview[3], "残りの熟語 10個");
  EXPECT_EQ(preview.back(), "今回のドラ＝" + f.Dora_word);

  while (f.Timer1.Interval == 1000) f.Timer1_Timer();
  const int k = game.free_idiom();
  ASSERT_GT(k, 0);
  const std::string idiom = f.Questions[k];
  ASSERT_TRUE(game.take_idiom(idiom));
  const Lines faces = utf8_chars(game.form.Questions[game.free_idiom()]);
  f.Pic2_MouseDown(game.free_card_with(faces[0]), kLeftButton);
  f.Timer2_Timer();
  const Lines play = summary(f);
  ASSERT_EQ(play.size(), 2u + 1u + 1u + 1u + 9u);
  EXPECT_EQ(play[1], "現在の得点＝ 10点");
  EXPECT_EQ(play[2], "残り 239秒");  // the clock caps the four seconds at the limit
  EXPECT_EQ(play[3], "取った漢字 " + faces[0]);
  EXPECT_EQ(play[4], "残りの熟語 9個");
  EXPECT_EQ(std::count(play.begin(), play.end(), idiom), 0);
}

TEST(Announcements, ACardDescribesItsLayerAndWhetherItCanBeTaken) {
  Game game(9);
  game.start(1);
  const Form1& f = game.form;
  for (const CardCell& cell : game.shown_cards())
    EXPECT_EQ(card_description(f, cell.card),
              std::to_string(cell.layer) + "段目、" + (game.covered(cell) ? "下になっている" : "取れる"));
  EXPECT_EQ(card_description(f, 0), "");
  EXPECT_EQ(card_description(f, 100), "");
}

TEST(Announcements, CaptionsSpacedForTheEyeAreNamedWithoutTheirBlanks) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"や め る", "やめる"},           {"閉 じ る", "閉じる"},
      {"第 1面 開始", "第 1面 開始"},  // words apart, not letters
      {"中途終了", "中途終了"},        {"O K", "OK"},
      {"や  め る", "や  め る"},       {"", ""}};
  for (const auto& [caption, named] : cases) EXPECT_EQ(unspaced_caption(caption), named) << caption;
}

TEST(Announcements, ACardIsNamedByItsKanjiThenItsDescription) {
  Game game(9, distinct_face_words());
  game.start(1);
  const Form1& f = game.form;
  for (const CardCell& cell : game.shown_cards()) {
    const std::string& kanji = f.Board[cell.layer][cell.row][cell.col];
    EXPECT_EQ(card_kanji(f, cell.card), kanji);
    EXPECT_EQ(card_name(f, cell.card), kanji + "、" + card_description(f, cell.card));
    EXPECT_EQ(cursor_line(f, cell.card), "カーソルは " + card_name(f, cell.card));
  }
  EXPECT_EQ(card_name(f, 100), "");
  EXPECT_EQ(card_name(f, -1), "");
}

}  // namespace
}  // namespace nemoka::testing
