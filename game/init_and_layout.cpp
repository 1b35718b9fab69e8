// Creating the main window: its designed controls, the start-up initialisation, the layout
// of its controls and the pre-game reset.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "game/form1.h"
#include "words/number_idioms.h"
#include "words/text.h"

namespace nemoka {

namespace {

// Sizes are kept in 16 bits by the layout; a density that would overflow them is clamped
// instead of wrapping round to a negative size.
double twips16(long long px, long long twips_per_px) {
  // The product is clamped to the int16 range: 1024 px at 15 twips per pixel gives 15360, which is
  // kept, while at 40 twips per pixel it gives 40960, which becomes 32767.
  long long v = px * twips_per_px;
  v = std::clamp<long long>(v, std::numeric_limits<std::int16_t>::min(),
                            std::numeric_limits<std::int16_t>::max());
  return static_cast<double>(v);
}

void place(Control& c, double width, double height, double left, double top) {
  c.width = width;
  c.height = height;
  c.left = left;
  c.top = top;
}

// Scales a designed point size by the density relative to 15 twips per pixel and truncates: base
// 33 stays 33 at twips_x 15 and becomes 44 at 20.
int scaled_font(int base, float twips_x) {
  return static_cast<int>(static_cast<float>(base) * twips_x / 15.0f);
}

}  // namespace

// The form keeps references to the globals, the services and the three side-window models, so all
// of them must outlive it.
Form1::Form1(Globals& g_, Services& svc_, Form2Model& form2_, Form3Model& form3_,
             Form4Model& form4_)
    : g(g_), svc(svc_), form2(form2_), form3(form3_), form4(form4_) {
  Cmd1.caption = "スタート";
  Cmd2.caption = "中途終了";
  Cmd3.caption = "や め る";
  Frm1.caption = "クラスの選択";
  Opt1.caption = " 初　級";
  Opt2.caption = " 中　級";
  Option3.caption = " 上　級";
  Lbl6.caption = "第１面(初級)";
  mnuGame.caption = "ゲ ー ム 　&G　";
  mnuSyokyu.caption = "初　級 &F";
  mnuChukyu.caption = "中　級 &M";
  mnuJoukyu.caption = "上　級 &U";
  mnuStart.caption = "ゲームスタート　&S";
  mnuEnd.caption = "やめる";
  mnuRank.caption = "　成 績 一 覧  &S　　　";
  mnuJukugo.caption = "熟 語 の 意 味 　&J";
  mnuHlp.caption = "   ヘルプ　&H";
  mnuVer.caption = "  バージョン情報  &V";
  Window.caption = "ネモカ Ⅲ";
  Pic1.FontBold = true;  // the board's typeface is designed bold
}

std::string Form1::Form_Load(const std::string& app_dir, float twips_x) {
  std::string dir = with_trailing_separator(app_dir);
  WordLoad load = load_word_data(dir);
  // A failed load returns its error text unchanged before any state of the form or the globals is
  // touched.
  if (!load.ok) return load.error;
  return Form_Load(app_dir, twips_x, std::move(load.data));
}

std::string Form1::Form_Load(const std::string& app_dir, float twips_x, WordData words) {
  // Every check comes before the first write to g, so a rejected word list leaves the globals as
  // they were; an empty result means success.
  if (words.Idiom_total < kIdiomMinimum ||
      words.Idiom_total != static_cast<int>(words.Idiom_list.size()) ||
      words.Idiom_total > kIdiomCapacity)
    return "熟語の一覧が " + std::to_string(words.Idiom_total) + " 個しかありません。少なくとも " +
           std::to_string(kIdiomMinimum) + " 個が必要です。";
  // utf8_length counts characters, not bytes, and each idiom must have exactly four because a word
  // is judged after four picks.
  for (const std::string& idiom : words.Idiom_list)
    if (utf8_length(idiom) != 4) return "熟語「" + idiom + "」が四文字ではありません。";

  g.App_dir = with_trailing_separator(app_dir);
  // An empty Records_dir falls back to the application directory; a set one only gains a trailing
  // separator.
  g.Records_dir = g.Records_dir.empty() ? g.App_dir : with_trailing_separator(g.Records_dir);
  Lbl1.visible = true;
  g.words = std::move(words);
  form3.List1 = g.words.List1_items;
  // Load_score reads g.Records_dir, so it has to come after the directory is settled above.
  Load_score();
  numbers = make_number_idioms();
  // Twips_x must be stored before the font sizes below are scaled from it, and before Ini, which
  // scales Lbl4's font from it.
  Twips_x = twips_x;
  for (Surface& card : Pic2) {
    card.FontSize = scaled_font(33, Twips_x);
    card.width = 60;
    card.height = 60;
  }
  Pic5.visible = false;
  for (Surface& card : Pic2) card.visible = false;
  Time_limit = 240;
  g.Class_no = 1;
  Lbl6.font_size = scaled_font(15, Twips_x);
  Pic1.FontSize = scaled_font(50, Twips_x);
  // These print positions are in board pixels, since Pic1 measures in its own pixels.
  Pic1.set_CurrentX(30);
  Pic1.set_CurrentY(200);
  Pic1.Print("ネモカⅢ");
  svc.play_sound("start.wav");
  Ini();
  return {};
}

void Form1::Layout_Form1(int screen_width_twips) {
  const long long tx = g.Twips_per_px_x;
  const long long ty = g.Twips_per_px_y;
  Lbl1.visible = false;
  Shape1.visible = false;
  Shape2.visible = false;

  // Design sizes in pixels become twips through twips16 with each axis's own density; bare numbers
  // such as 595 or 2655 below are already twips and are not scaled.
  Window.width = twips16(1024, tx);
  Window.height = twips16(744, ty);
  // Centres the window across the screen: a screen 19200 twips wide and a window 15360 wide give a
  // left of 1920.
  Window.left = (screen_width_twips - Window.width) / 2;
  Window.top = 0;

  // Integer arithmetic on the density: 15 twips per pixel gives 18, and 12 gives 14.
  Lbl1.font_size = static_cast<int>(tx * 18 / 15);
  Lbl1.caption.clear();

  place(Pic1, twips16(600, tx), twips16(534, ty), twips16(40, tx), twips16(22, ty));
  place(Shape1, twips16(512, tx), twips16(32, ty), twips16(40, tx), twips16(620, ty));
  place(Shape2, twips16(512, tx), twips16(32, ty), twips16(40, tx), twips16(620, ty));
  place(Cmd1, twips16(220, tx), 595, twips16(266, tx), twips16(560, ty));
  place(Cmd2, twips16(220, tx), 595, twips16(570, tx), twips16(560, ty));
  place(Cmd3, twips16(200, tx), 595, twips16(800, tx), twips16(560, ty));
  place(Frm1, 2655, 1815, twips16(680, tx), 3120);
  place(Lbl1, 780, 420, 9940, 0);
  place(Lbl2, 960, 515, twips16(56, tx), twips16(560, ty));
  place(Lbl3, 980, 470, 9800, 480);
  place(Lbl4, 840, 408, 9880, 6510);
  place(Lbl5, 720, 360, 9880, 7000);
  place(Pic5, 85, 120, 200, 300);  // inside the board: pixels
}

void Form1::Ini() {
  Cmd1.visible = true;
  Stage_no = 1;
  Score = 0;
  Ending_mode = 0;
  Sprite_dx = 1;
  Sprite_dy = -1;
  Play_state = kPlayOn;
  Cmd1.caption = "第" + number_text(Stage_no) + "面 開始";
  Lbl1.visible = true;
  Lbl1.caption = "< 今回出るネモカ　>";
  Lbl2.visible = false;
  Lbl3.visible = false;
  Lbl4.visible = false;
  Lbl4.font_size = scaled_font(20, Twips_x);
  Lbl5.visible = false;
  Lbl6.visible = true;
  Lbl6.caption = "第１面（初級）";
  Cmd2.visible = false;
  Shape2.visible = false;
  Shape1.visible = false;
  for (Control* m : {&mnuRank, &mnuJukugo, &mnuJoukyu, &mnuChukyu, &mnuSyokyu, &mnuStart})
    m->visible = true;
  // With rnd in [0, 1) the sprite starts at x 1..400 and y 1..380; for example, 0.5 gives x 201.
  Sprite_x = static_cast<int>(400 * rnd() + 1);
  Sprite_y = static_cast<int>(380 * rnd() + 1);
  Pic5.visible = false;
  Frm1.visible = true;
}

void Form1::Load_score() {
  // The namespace-qualified call reaches the free function rather than recursing into this member
  // of the same name.
  RecordTables tables = nemoka::Load_score(g.Records_dir);
  best = tables.best;
  g.plays = tables.plays;
  g.Notebook = Load_notebook(g.Records_dir);
}

bool Form1::Save_score() {
  // Returns false without writing anything when records are not kept.
  if (!g.Records_kept) return false;
  // The notebook is saved with the record files, under the same lock; a failure to write it
  // leaves the record files saved.
  std::vector<FileToSave> more;
  if (g.Notebook_kept) more.push_back({kNotebookFile, format_notebook(g.Notebook)});
  // The error reaches the player through svc.show_error, and the result is still returned so the
  // caller can tell whether the save happened.
  SaveResult result = nemoka::Save_score(g.Records_dir, RecordTables{best, g.plays}, g.Records_not_saved, more);
  if (!result.ok) svc.show_error(result.error);
  return result.ok;
}

}  // namespace nemoka
