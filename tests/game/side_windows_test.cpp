// The commentary remark and the meaning window's lookups.
#include "game_fixture.h"

namespace nemoka::testing {
namespace {

// The middle of the k-th of n equal slices of [0, 1), e.g. kth(1, 6) = 0.0833, so the number picks
// the k-th of n remarks.
constexpr double kth(int k, int n) { return (k - 0.5) / n; }  // a random number giving k of n

TEST(Commentary, RemarkFollowsTheReasonStageTimeAndDora) {
  struct Case {
    int reason, stage, dora, time_left;
    double r;
    std::string text;
  };
  // Reasons: 1 quit, 2 time-out, 3 clear, 0 no remark. The same number gives different remarks as
  // the stage, time left and dora change, e.g. kth(1, 9) in clears of stages 4 and 1.
  const std::vector<Case> cases{
      {1, 5, 0, 50, kth(1, 6), "中途終了です。「一念発起」してまた、がんばりましょう。次回を期待しているわ"},
      {1, 0, 0, 50, kth(6, 6), "中途終了です。貴方って「意志薄弱」な方ですね。"},
      {2, 0, 0, 0, kth(1, 9), "時間切れです。自分の実力を「誇大妄想」してない？"},
      {2, 0, 0, 0, kth(4, 9), "時間切れです。時間に追われて「四苦八苦」でしたね。"},
      {2, 3, 0, 0, kth(3, 9), "時間切れです。「電光石火」という言葉があります。次は急いでしましょうね。"},
      {2, 3, 0, 0, kth(5, 9), "時間切れです。一つの言葉にこだわらず「臨機応変」にね。"},
      {2, 3, 0, 0, kth(1, 9), "時間切れです。「一気呵成」にいかなくてわ。次回は頑張って！"},
      {2, 3, 0, 0, kth(6, 9), "時間切れです。時間が短いなんて言うのは「被害妄想」ですよ。"},
      {3, 4, 1, 3, kth(1, 9), " 4面クリア！\rすごい！ドラが取れたよ。"},
      {3, 1, 0, 7, kth(1, 9), " 1面クリア！\r「危機一髪」でセーフだったよ。残り時間 7秒しかなかったもん。"},
      {3, 2, 0, 10, kth(2, 9), " 2面クリア！\r「一刀両断」ですね。しかし、まだ 2面ですよ。"},
      {3, 5, 0, 60, kth(2, 9), " 5面クリア！\r「得意満面」の顔がいいわよ。"},
      {3, 1, 0, 60, kth(1, 9), " 1面クリア！\rまだ始めです。「一喜一憂」しないで！これからよ。"},
      {3, 7, 0, 60, kth(9, 9), " 7面クリア！\r「臨機応変」という言葉を贈ります。"},
      {0, 1, 0, 60, kth(1, 9), ""},
  };
  for (const Case& c : cases) {
    Globals g;
    g.App_dir = "/game/";
    g.Msg_reason = c.reason;
    g.Msg_stage = c.stage;
    g.Dora_taken = static_cast<std::int16_t>(c.dora);
    g.Msg_time_left = c.time_left;
    FakeServices svc;
    // A second value follows the first, so the test can count how many numbers the remark used.
    svc.random_script = {c.r, 0.123};
    Form4Model form4;
    Mes(g, svc, form4);
    EXPECT_EQ(form4.Lbl1.caption, c.text);
    // Only a clear shows cut11.jpg; every other reason, including 0, shows cut22.jpg.
    EXPECT_EQ(form4.picture, c.reason == 3 ? "/game/cut11.jpg" : "/game/cut22.jpg");
    // One number is drawn for every remark, also when the dora or the time decides it.
    EXPECT_EQ(svc.random_script.size(), c.reason == 0 ? 2u : 1u);
  }
}

struct Lookup {
  Globals g;
  Form3Model form3;
  Lookup() {
    // 一期一会 appears twice, at indexes 0 and 3, so the duplicate case can be checked.
    g.words = make_words({"一期一会", "二束三文", "三寒四温", "一期一会"});
    g.words.Meaning_list[0] = "最初の意味。";
    g.words.Meaning_list[1] = "句点のない意味";
    g.words.Meaning_list[2] = "前の文。後の文。";
    g.words.Meaning_list[3] = "後から出た意味。続き";
  }
  std::string shown(const std::string& first, const std::string& second) const {
    // The meaning's two lines followed by the fixed credit lines, each ending in CR LF.
    return first + "\r\n" + second + "\r\n" +
           "  熟語の意味は、ネモカⅢのために書き下ろしたものです。 \r\n  （ネモカⅢ 制作チーム）";
  }
};

TEST(Meaning, TypedLookupWaitsForFourCharactersAndSplitsAtTheFirstFullStop) {
  Lookup l;
  // A marker that must survive while fewer than four characters are typed.
  l.form3.Text2 = "前のまま";
  for (const char* partial : {"二", "二束", "二束三"}) {
    l.form3.Text1 = partial;
    Text1_Change(l.g, l.form3);
    EXPECT_EQ(l.form3.Text2, "前のまま");
  }
  struct Case {
    std::string typed, first, second;
  };
  // With no full stop, the first line is empty and the whole meaning goes on the second; the full
  // stop stays on the first line; the duplicate 一期一会 shows index 3's meaning, the later one.
  for (const Case& c : std::vector<Case>{{"二束三文", "", "句点のない意味"},
                                         {"三寒四温", "前の文。", "後の文。"},
                                         {"一期一会", "後から出た意味。", "続き"}}) {
    l.form3.Text1 = c.typed;
    Text1_Change(l.g, l.form3);
    EXPECT_EQ(l.form3.Text2, l.shown(c.first, c.second)) << c.typed;
  }
  l.form3.Text1 = "四面楚歌";
  Text1_Change(l.g, l.form3);
  // An idiom not in the list replaces the text with a not-found message.
  EXPECT_EQ(l.form3.Text2, "こんな熟語は、見当たりません。");
}

TEST(Meaning, AMeaningEndingInItsOnlyFullStopLeavesAnEmptySecondLine) {
  Lookup l;
  // With index 3 replaced, only index 0 matches, and its meaning ends in its only full stop.
  l.g.words.Idiom_list[3] = "五里霧中";  // the first idiom is now found only once
  l.form3.Text1 = "一期一会";
  Text1_Change(l.g, l.form3);
  EXPECT_EQ(l.form3.Text2, l.shown("最初の意味。", ""));
  // Meaning_no records the matched index, here 0.
  EXPECT_EQ(l.form3.Meaning_no, 0);
}

TEST(Meaning, ListLookupAndTheCloseButton) {
  Lookup l;
  List1_Click(l.g, l.form3, "三寒四温");
  EXPECT_EQ(l.form3.Text2, l.shown("前の文。", "後の文。"));
  // A list item not among the idioms leaves the shown meaning as it was.
  List1_Click(l.g, l.form3, "載っていない");
  EXPECT_EQ(l.form3.Text2, l.shown("前の文。", "後の文。"));
  l.form3.visible = true;
  l.form3.Text1 = "三寒四温";
  // The close button clears both text boxes and hides the window.
  Form3_Cmd1_Click(l.g, l.form3);
  EXPECT_EQ(l.form3.Text1, "");
  EXPECT_EQ(l.form3.Text2, "");
  EXPECT_FALSE(l.form3.visible);
}

TEST(Meaning, TheMenuOpensTheWindowWithItsPrompt) {
  Game game;
  game.form.mnuJukugo_Click();
  EXPECT_TRUE(game.form3.visible);
  EXPECT_EQ(game.form3.Lbl1.caption, "下の欄に熟語を入力するか、リストから選んでください。");
  // The list is filled from the words' List1_items.
  EXPECT_EQ(game.form3.List1, game.g.words.List1_items);
}

}  // namespace
}  // namespace nemoka::testing
