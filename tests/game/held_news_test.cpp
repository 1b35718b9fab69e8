// The news held while modal windows are open: the main window is shown before each window
// opens, nothing is said while one is open (even by an event inside it), and everything held
// is said once, in order, after the last has closed.
#include "game/held_news.h"

#include "game_fixture.h"

namespace nemoka::testing {
namespace {

using Lines = std::vector<std::string>;

struct HeldGame {
  TempDir dir;
  Globals g;
  FakeServices svc{7};
  HeldNews held{svc};
  Form2Model form2;
  Form3Model form3;
  Form4Model form4;
  Form1 form{g, held, form2, form3, form4};
  std::vector<std::string> shown;  // the windows that were open when the model was shown
  std::vector<Lines> said_inside;  // what news() gave inside each modal window

  HeldGame() {
    EXPECT_EQ(form.Form_Load(dir.path.string(), 15.0f, shared_face_words()), "");
    form.Layout_Form1(1024 * 15);
    held.watch(form);
    held.set_show_model([this] { shown.push_back(std::to_string(svc.windows.size())); });
    EXPECT_EQ(held.news(), Lines{}) << "the first look says nothing";
    const auto inside = [this] {
      EXPECT_TRUE(held.modal_open());
      said_inside.push_back(held.news());
    };
    svc.inside_commentary = inside;
    svc.inside_record_table = inside;
    svc.inside_input_box = inside;
  }
};

TEST(HeldNews, NewsFoundAsWindowsOpenIsSaidOnceAfterTheLastCloses) {
  HeldGame game;
  Form1& f = game.form;
  f.Cmd1_Click();
  while (f.Timer1.Interval == 1000) f.Timer1_Timer();
  game.held.news();
  Lines idioms(f.Questions.begin() + 1, f.Questions.begin() + 1 + f.Idiom_count);

  game.svc.commentary_close = ModalClose::CloseBox;  // on to the name box and the record table
  game.svc.names = {"名前"};
  f.Cmd2_Click();
  EXPECT_EQ(game.svc.windows, (Lines{"commentary", "input box", "record table"}));
  // The model was shown before each window opened, none of them open yet.
  EXPECT_EQ(game.shown, (Lines{"0", "1", "2"}));
  EXPECT_EQ(game.said_inside, (std::vector<Lines>(3)));
  EXPECT_FALSE(game.held.modal_open());

  Lines expected{"中途終了です。"};
  expected.insert(expected.end(), idioms.begin(), idioms.end());
  expected.push_back("以上取れなかった熟語");
  expected.push_back("新規スタート");
  EXPECT_EQ(game.held.news(), expected);
  EXPECT_EQ(game.held.news(), Lines{}) << "said once";
}

TEST(HeldNews, WithoutAWindowTheNewsIsSaidAtOnce) {
  HeldGame game;
  game.form.Cmd1_Click();
  const Lines preview = game.held.news();
  ASSERT_FALSE(preview.empty());
  EXPECT_EQ(preview.front(), "第 1面（初級）");
  EXPECT_TRUE(game.shown.empty());
}

}  // namespace
}  // namespace nemoka::testing
