// Start-up, layout, the pre-game state, the class choice and the three ways of quitting.
#include <filesystem>
#include <fstream>

#include "game_fixture.h"
#include "words/cp932.h"

namespace nemoka::testing {
namespace {

// Converts the UTF-8 text to CP932 and writes the bytes as they are; the ASSERT_TRUE on a failed
// conversion returns from this helper only, so the calling test goes on.
void write_cp932(const std::filesystem::path& path, const std::string& utf8_text) {
  Converted bytes = utf8_to_cp932(utf8_text);
  ASSERT_TRUE(bytes.ok);
  // Binary mode writes the "\r\n" line ends already in the text without any newline translation.
  std::ofstream(path, std::ios::binary) << bytes.text;
}

// An unloaded window whose folder is given both word files for the same 270 idioms.
struct FreshWindow : UnloadedWindow {
  void write_word_files() {
    const WordData words = shared_face_words(270);
    std::string list, meanings;
    for (const std::string& idiom : words.Idiom_list) {
      list += idiom + "\r\n";
      // Every idiom gets the same quoted meaning, so any index reads the same text;
      // Meaning_list[5] is checked with the quotes gone.
      meanings += idiom + ",\"意味、その一。\"\r\n";
    }
    write_cp932(dir.path / kIdiomFile, list);
    write_cp932(dir.path / kMeaningFile, meanings);
  }
};

// Runs once at 15 and once at 12 twips per pixel; sizes that follow the screen shrink by 12/15, so
// 50 becomes 40, 33 becomes 26 (26.4 cut down) and 15 becomes 12.
TEST(StartUp, LoadsTheWordFilesAndPrintsTheTitleAtTheScreensScale) {
  for (float twips : {15.0f, 12.0f}) {
    FreshWindow w;
    w.write_word_files();
    EXPECT_EQ(w.form.Form_Load(w.dir.path.string(), twips), "");
    // The folder comes back with a trailing "/" added.
    EXPECT_EQ(w.g.App_dir, w.dir.path.string() + "/");
    EXPECT_EQ(w.g.words.Idiom_total, 270);
    EXPECT_EQ(w.form3.List1.size(), 270u);
    EXPECT_EQ(w.g.words.Meaning_list[5], "意味、その一。");
    const double size50 = twips == 15.0f ? 50 : 40;
    // The title is the only thing printed on Pic1 at start-up.
    ASSERT_EQ(w.form.Pic1.printed.size(), 1u);
    EXPECT_EQ(w.form.Pic1.printed[0], (PrintItem{"ネモカⅢ", 30.0, 200.0, 0, size50, true, true}));
    EXPECT_EQ(w.form.Pic2[0].FontSize, twips == 15.0f ? 33 : 26);
    EXPECT_EQ(w.form.Lbl6.font_size, twips == 15.0f ? 15 : 12);
    EXPECT_EQ(w.svc.sounds, std::vector<std::string>{"start.wav"});
    EXPECT_EQ(w.form.Time_limit, 240);
    EXPECT_EQ(w.g.Class_no, 1);
    EXPECT_FALSE(w.form.Pic5.visible);
    for (const Surface& card : w.form.Pic2) EXPECT_FALSE(card.visible);
    // The pre-game state.
    EXPECT_EQ(w.form.Cmd1.caption, "第 1面 開始");
    EXPECT_EQ(w.form.Lbl1.caption, "< 今回出るネモカ　>");
    EXPECT_EQ(w.form.Lbl6.caption, "第１面（初級）");
    EXPECT_TRUE(w.form.Frm1.visible && w.form.mnuStart.visible && w.form.mnuRank.visible);
    EXPECT_FALSE(w.form.Cmd2.visible || w.form.Lbl2.visible || w.form.Shape1.visible);
    // Only the bounds of the sprite position are checked, not its exact value.
    EXPECT_GE(w.form.Sprite_x, 1);
    EXPECT_LE(w.form.Sprite_x, 400);
    EXPECT_GE(w.form.Sprite_y, 1);
    EXPECT_LE(w.form.Sprite_y, 380);
  }
}

TEST(StartUp, AMissingOrShortWordFileIsReportedAndNothingElseRuns) {
  FreshWindow missing;
  // No word files were written, so Form_Load returns a message and neither plays the start sound
  // nor prints the title.
  EXPECT_NE(missing.form.Form_Load(missing.dir.path.string(), 15.0f), "");
  EXPECT_TRUE(missing.svc.sounds.empty());
  EXPECT_TRUE(missing.form.Pic1.printed.empty());

  FreshWindow short_list;
  // 259 words are refused while the 270 written above are accepted.
  EXPECT_NE(short_list.form.Form_Load(short_list.dir.path.string(), 15.0f, shared_face_words(259)), "");
  EXPECT_TRUE(short_list.svc.sounds.empty());
}

TEST(Layout, MainWindowAndControlsInTwips) {
  struct Case {
    int twips, screen_px;
  };
  for (const Case& c : std::vector<Case>{{15, 1024}, {15, 1280}, {12, 800}}) {
    FreshWindow w;
    w.g.Twips_per_px_x = static_cast<std::int16_t>(c.twips);
    w.g.Twips_per_px_y = static_cast<std::int16_t>(c.twips);
    // The argument is the screen width in twips.
    w.form.Layout_Form1(c.screen_px * c.twips);
    EXPECT_EQ(w.form.Window.width, 1024 * c.twips);
    EXPECT_EQ(w.form.Window.height, 744 * c.twips);
    // The window is centred: 1280 px at 15 twips gives (1280 - 1024) * 15 / 2 = 1920, and a 1024
    // px screen gives 0.
    EXPECT_EQ(w.form.Window.left, (c.screen_px - 1024) * c.twips / 2.0);
    EXPECT_EQ(w.form.Window.top, 0);
    EXPECT_EQ(w.form.Pic1.left, 40 * c.twips);
    EXPECT_EQ(w.form.Shape1.width, 512 * c.twips);
    // These sizes stay in fixed twips whatever the density.
    EXPECT_EQ(w.form.Cmd1.height, 595);
    EXPECT_EQ(w.form.Frm1.top, 3120);
    EXPECT_EQ(w.form.Lbl2.top, 560 * c.twips);
    EXPECT_EQ(w.form.Pic5.left, 200);
    // 18 points at 15 twips; at 12 twips 12 * 18 / 15 = 14 after integer division.
    EXPECT_EQ(w.form.Lbl1.font_size, c.twips * 18 / 15);
    EXPECT_FALSE(w.form.Lbl1.visible || w.form.Shape1.visible || w.form.Shape2.visible);
  }
  // A density that would overflow 16 bits keeps the largest size instead of turning negative.
  FreshWindow w;
  w.g.Twips_per_px_x = 48;
  w.g.Twips_per_px_y = 48;
  // 1024 px at 48 twips is 49152, past 32767, so the width stops at 32767.
  w.form.Layout_Form1(1024 * 48);
  EXPECT_EQ(w.form.Window.width, 32767);
  EXPECT_GT(w.form.Shape1.width, 0);
}

// The three menu items hide the beginner and upper menu entries and their captions have a space
// before the bracket; the three option buttons do neither.
TEST(ClassChoice, SixWaysSetTheTimeTheMultiplierAndTheCaption) {
  struct Case {
    void (Form1::*choose)();
    int time_limit, class_no;
    std::string caption;
    bool hides_menu;
  };
  const std::vector<Case> cases{
      {&Form1::mnuSyokyu_Click, 240, 1, "第１面 （初級）", true},
      {&Form1::mnuChukyu_Click, 120, 2, "第１面 （中級）", true},
      {&Form1::mnuJoukyu_Click, 90, 3, "第１面 （上級）", true},
      {&Form1::Opt1_Click, 240, 1, "第１面（初級）", false},
      {&Form1::Opt2_Click, 120, 2, "第１面（中級）", false},
      {&Form1::Option3_Click, 90, 3, "第１面（上級）", false},
  };
  for (const Case& c : cases) {
    Game game;
    // Every case starts from the upper class, so the other five choices have to change it.
    game.form.Option3_Click();
    (game.form.*c.choose)();
    EXPECT_EQ(game.form.Time_limit, c.time_limit);
    EXPECT_EQ(game.g.Class_no, c.class_no);
    EXPECT_EQ(game.form.Lbl6.caption, c.caption);
    EXPECT_EQ(game.form.mnuSyokyu.visible, !c.hides_menu);
    EXPECT_EQ(game.form.mnuJoukyu.visible, !c.hides_menu);
  }
}

TEST(ClassChoice, TheResetNamesTheBeginnerClassButKeepsTheChosenOne) {
  Game game;
  game.form.Option3_Click();
  // Ini puts back the beginner caption but leaves the 90-second limit of the chosen class.
  game.form.Ini();
  EXPECT_EQ(game.form.Lbl6.caption, "第１面（初級）");
  EXPECT_EQ(game.form.Time_limit, 90);
  game.form.Cmd1_Click();
  EXPECT_EQ(game.form.Lbl6.caption, "第 1面（上級）");
  EXPECT_EQ(game.form.Time_left, 4);
}

// Cmd3 ends at once; the menu and the window close each show a window and play the "" sound first.
TEST(Quit, ThreeWaysSaveTheRecordsAndEndWithoutRankingTheGameInPlay) {
  struct Case {
    void (Form1::*quit)();
    std::vector<std::string> windows, sounds;
  };
  const std::vector<Case> cases{
      {&Form1::Cmd3_Click, {}, {}},
      {&Form1::mnuEnd_Click, {"quit?"}, {""}},
      {&Form1::Form_Unload, {"close message"}, {""}},
  };
  for (const Case& c : cases) {
    Game game;
    game.start(1);
    // Clears the sounds of the start so only the quit's own are compared.
    game.svc.sounds.clear();
    (game.form.*c.quit)();
    EXPECT_EQ(game.svc.windows, c.windows);
    EXPECT_EQ(game.svc.sounds, c.sounds);
    EXPECT_EQ(game.svc.end_calls, 1);
    EXPECT_TRUE(std::filesystem::exists(game.dir.path / "nemoka.log"));
    // The game in play is not counted as a play.
    EXPECT_EQ(Load_score(game.g.App_dir).plays.Play_total, 0);
    // A late timer tick after the end does not count the time down.
    game.form.Timer2_Timer();  // nothing runs after the end
    EXPECT_EQ(game.form.Time_left, game.form.Time_limit);
  }
}

TEST(Quit, AnsweringNoLeavesEverythingAsItWas) {
  Game game;
  game.start(1);
  // The player answers no to the quit question.
  game.svc.quit_answer = false;
  game.svc.sounds.clear();
  // Copy of the board, compared after the refused quit.
  const auto board = game.form.Board;
  game.form.mnuEnd_Click();
  EXPECT_EQ(game.svc.sounds, std::vector<std::string>{""});
  EXPECT_FALSE(game.svc.ended());
  EXPECT_FALSE(std::filesystem::exists(game.dir.path / "nemoka.log"));
  EXPECT_EQ(game.form.Board, board);
}

TEST(Quit, AFailedSaveIsReportedToThePlayer) {
  Game game;
  // A records folder that does not exist makes the save fail.
  game.g.Records_dir = (game.dir.path / "no-such-folder/").string();
  game.form.Cmd3_Click();
  ASSERT_EQ(game.svc.errors.size(), 1u);
  EXPECT_FALSE(game.svc.errors[0].empty());
  // The failed save is shown as one error, and the game ends anyway.
  EXPECT_TRUE(game.svc.ended());
}

TEST(Quit, RecordsThatCannotBeKeptAreNotSaved) {
  // The player was told at start-up; the quit writes nothing and says nothing more.
  Game game;
  // Nothing is written, and no error is added.
  game.g.Records_kept = false;
  game.form.Cmd3_Click();
  EXPECT_TRUE(game.svc.errors.empty());
  EXPECT_TRUE(game.svc.ended());
  EXPECT_FALSE(std::filesystem::exists(game.dir.path / "nemoka.log"));
  EXPECT_FALSE(std::filesystem::exists(game.dir.path / "Kiroku.log"));
}

}  // namespace
}  // namespace nemoka::testing

namespace nemoka::testing {
namespace {

// Events that a window can still deliver just after their control was hidden.
TEST(StaleEvents, ClicksOnHiddenControlsDoNothing) {
  Game game;
  Form1& f = game.form;
  // Starts the preview and lets one tick pass before the time is read.
  f.Cmd1_Click();
  f.Timer1_Timer();
  const int left = f.Time_left;
  f.Cmd1_Click();  // hidden during the preview
  f.mnuStart_Click();
  EXPECT_EQ(f.Time_left, left);
  // Neither class control changes the time or the class while the class frame is hidden.
  f.Option3_Click();  // the class frame is hidden during a stage
  f.mnuJoukyu_Click();
  EXPECT_EQ(f.Time_limit, 240);
  EXPECT_EQ(game.g.Class_no, 1);
  f.Pic1_MouseDown(kRightButton);  // the board is hidden during the preview
  EXPECT_EQ(f.Lbl2.caption, "");

  game.start();
  // The commentary window is shut with its close box.
  game.svc.commentary_close = ModalClose::CloseBox;
  f.Cmd2_Click();
  // The second click reaches a hidden Cmd2, so the play count and the commentary window each stay
  // at one.
  f.Cmd2_Click();
  EXPECT_EQ(game.g.plays.Play_total, 1);
  EXPECT_EQ(game.svc.count("commentary"), 1);
}

TEST(StaleEvents, PressesOnCardsThatDoNotShowDoNothing) {
  Game game;
  game.start(1);
  Form1& f = game.form;
  const auto board = f.Board;
  // Indices past either end, such as -1 and 5000, and cards that stage 1 does not show all leave
  // the board, count and score as they were.
  for (int index : {-1, 0, 37, 44, 49, 86, 100, 101, 5000}) f.Pic2_MouseDown(index, kLeftButton);
  EXPECT_EQ(f.Board, board);
  EXPECT_EQ(f.Taken_count, 1);
  EXPECT_EQ(f.Score, 0);
}

}  // namespace
}  // namespace nemoka::testing
