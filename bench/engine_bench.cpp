// Timings of the rules: setting up and dealing a stage, a whole judged stage, an ending frame.
#include <benchmark/benchmark.h>

#include <random>

#include "game/form1.h"
#include "words/text.h"

namespace {

using namespace nemoka;

// Stub services for timing: every dialog answers at once without showing anything, and random()
// draws from a Mersenne twister with a fixed seed, so each run sees the same sequence of random
// values.
class BenchServices : public Services {
 public:
  void play_sound(const std::string&) override {}
  ModalClose show_commentary_modal() override { return ModalClose::Button; }
  void show_record_table_modal() override {}
  std::string input_box(const std::string&, const std::string&) override { return "bench"; }
  bool ask_quit() override { return false; }
  void show_close_message() override {}
  void show_error(const std::string&) override {}
  void end_program() override {}
  std::string today_short_date() override { return "2026/12/13"; }
  double random() override { return dist_(rng_); }

 private:
  std::mt19937 rng_{12345};
  std::uniform_real_distribution<double> dist_{0.0, 1.0};
};

// Builds kIdiomCapacity four-kanji idioms from a 40-character table, each taken at index d % 40;
// for example, i = 1 picks k(1), k(0), k(7) and k(12), giving 二一八万; every meaning is an empty
// string.
WordData full_word_list() {
  const std::vector<std::string> kanji =
      utf8_chars("一二三四五六七八九十百千万天地人山川花鳥風月日火水木金土雨雪心手足目口耳春夏秋冬");
  WordData w;
  for (int i = 0; i < kIdiomCapacity; ++i) {
    auto k = [&](int d) { return kanji[static_cast<std::size_t>(d % 40)]; };
    w.Idiom_list.push_back(k(i) + k(i / 40) + k(i * 7) + k(i * 11 + 1));
  }
  w.Idiom_total = kIdiomCapacity;
  w.Meaning_list.assign(kIdiomCapacity, "");
  return w;
}

// The form holds references to g, svc and the three models, so those members are declared first
// and are built before it; the load is given a folder path that does not exist.
struct Window {
  Globals g;
  BenchServices svc;
  Form2Model form2;
  Form3Model form3;
  Form4Model form4;
  Form1 form{g, svc, form2, form3, form4};
  Window() {
    form.Form_Load("/nonexistent-bench-dir", 15.0f, full_word_list());
    form.Layout_Form1(1024 * 15);
  }
};

// A layer-2 card is always free; a layer-1 card at (row, col) is covered when any layer-2 cell at
// rows row-2..row-1 and columns col-2..col-1 holds anything but "0", "-1" or "-2"; for example,
// (3,3) checks (1,1), (1,2), (2,1) and (2,2), while on (1,1) every cell is skipped.
bool free_card(const Form1& f, int layer, int row, int col) {
  if (layer == 2) return true;
  for (int r = row - 2; r <= row - 1; ++r)
    for (int c = col - 2; c <= col - 1; ++c) {
      if (r < 1 || c < 1) continue;
      const std::string& above = f.Board[2][r][c];
      if (above != "0" && above != "-1" && above != "-2") return false;
    }
  return true;
}

// Takes one idiom whose four cards are free; false when none is.
bool take_some_idiom(Form1& f) {
  for (int k = 1; k <= f.Idiom_count; ++k) {
    if (f.Questions[k] == "0") continue;
    std::vector<int> cards;
    for (const std::string& face : utf8_chars(f.Questions[k])) {
      int card = -1;
      // Layer 2 is searched first; a face is matched only on a free card, and the first such card
      // found is clicked.
      for (int l = 2; l >= 1 && card < 0; --l)
        for (int r = 1; r <= 8 && card < 0; ++r)
          for (int c = 1; c <= 8 && card < 0; ++c)
            if (f.Board[l][r][c] == face && free_card(f, l, r, c)) card = f.card_number(l, r, c);
      if (card < 0) break;
      f.Pic2_MouseDown(card, kLeftButton);
      cards.push_back(card);
    }
    if (cards.size() == 4) return true;
    // After a partial pick, a right click on the board comes before the next idiom is tried.
    if (!cards.empty()) f.Pic1_MouseDown(kRightButton);
  }
  return false;
}

void BM_SetUpAndDeal(benchmark::State& state) {
  Window w;
  const int stage = static_cast<int>(state.range(0));
  for (auto _ : state) {
    w.form.Stage_no = stage;
    w.form.Hajime();
    w.form.Lgamenint();
    benchmark::DoNotOptimize(w.form.Board);
  }
}
BENCHMARK(BM_SetUpAndDeal)->Arg(1)->Arg(3)->Arg(5)->Arg(7)->Unit(benchmark::kMicrosecond);

// Each iteration starts play by hand, with a 1000 ms play timer and the full time limit, then
// takes idioms until the stage number moves on or none can be taken; any result other than the
// next stage is reported as an error.
void BM_JudgedStage(benchmark::State& state) {
  Window w;
  const int stage = static_cast<int>(state.range(0));
  for (auto _ : state) {
    w.form.Stage_no = stage;
    w.form.Score = 0;
    w.form.Hajime();
    w.form.Lgamenint();
    w.form.Timer2.Interval = 1000;
    w.form.Time_left = static_cast<std::int16_t>(w.form.Time_limit);
    while (w.form.Stage_no == stage && take_some_idiom(w.form)) {
    }
    if (w.form.Stage_no != stage + 1) state.SkipWithError("stage not cleared");
    w.form.Ending_mode = 0;
    w.form.Timer1.Interval = 0;
  }
}
BENCHMARK(BM_JudgedStage)->Arg(1)->Arg(3)->Arg(5)->Arg(7)->Unit(benchmark::kMicrosecond);

void BM_EndingFrame(benchmark::State& state) {
  Window w;
  w.form.Stage_no = 9;
  w.form.Ending();
  for (auto _ : state) {
    // Once the scroll passes -7000, it is sent back to 200, so every iteration times a frame of a
    // running scroll.
    if (w.form.Ending_y < -7000) w.form.Ending_y = 200;
    w.form.Timer1_Timer();
    benchmark::DoNotOptimize(w.form.Pic1.printed.data());
  }
  state.counters["lines"] = static_cast<double>(w.form.Pic1.printed.size());
}
BENCHMARK(BM_EndingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
