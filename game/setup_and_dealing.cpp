// The start button, setting up a stage, choosing its idioms and dealing their characters.
#include <algorithm>
#include <string>

#include "game/form1.h"
#include "game/practice_draw.h"
#include "game/stage_table.h"
#include "words/text.h"

namespace nemoka {

namespace {
// A random draw that keeps missing would hang the window; after this many tries the first
// eligible place in order is taken instead. A sound generator never gets near it.
constexpr int kMaxDraws = 10000;
}  // namespace

// Forces whatever the service returns into [0, 1), so that n * rnd() + 1 never reaches n + 1.
double Form1::rnd() {
  double r = svc.random();
  if (!(r >= 0.0)) return 0.0;  // also catches NaN
  if (r >= 1.0) return 0.9999999999;
  return r;
}

// Whole number from 1 to n: with n 4, r 0.99 gives 4 and r 0 gives 1.
int Form1::random_whole(int n) { return static_cast<int>(n * rnd() + 1); }

void Form1::mnuStart_Click() {
  // The menu entry acts only while it is shown, just as the button does.
  if (mnuStart.visible) Cmd1_Click();
}

void Form1::Cmd1_Click() {
  // A click that reaches a hidden button (queued before it was hidden) must not start a
  // second countdown.
  if (ending_program_ || !Cmd1.visible) return;
  // The click does one of three things in turn: after a game it resets for a new one, during an
  // ending it ends that, and otherwise it starts the stage.
  if (Entry_flag == kNewGameNext) {
    Entry_flag = 0;
    Frm1.visible = true;
    Ini();
    return;
  }
  if (Ending_mode > 0) {
    end_ending(false);
    return;
  }
  start_stage();
}

void Form1::start_stage() {
  // The countdown before play depends on the time limit: 240 gives 12 ticks in colour 10, 120
  // gives 8 in colour 14, and any other limit gives 4 in colour 14.
  Timer1.Interval = 1000;
  Time_left = 4;
  Shape2.fill_colour = 14;
  if (Time_limit == 240) {
    Time_left = 12;
    Shape2.fill_colour = 10;
  } else if (Time_limit == 120) {
    Time_left = 8;
    Shape2.fill_colour = 14;
  }
  // The bar grows with the time limit at Shape1.width / 239 per second; with Shape1 at 7680 twips,
  // a limit of 120 gives about 3856.
  Shape2.width = Time_limit * (Shape1.width / 239);
  Cmd1.visible = false;
  Cmd3.visible = false;
  Lbl2.caption.clear();
  for (Control* m : {&mnuRank, &mnuJoukyu, &mnuChukyu, &mnuSyokyu, &mnuStart}) m->visible = false;
  Frm1.visible = false;
  Lbl4.visible = false;
  Hajime();
}

void Form1::Hajime() {
  Lbl6.caption = "第" + number_text(Stage_no) + "面（" +
                 class_row(class_of_time_limit(Time_limit)).name + "）";
  Play_state = kPlayOn;
  g.Dora_taken = 0;
  Pic1.Cls();
  Pic1.visible = false;
  Used_flags.fill(0);
  for (Surface& card : Pic2) {
    card.Cls();
    card.visible = false;
  }
  // Every cell is first marked off-grid, and then only the 8 by 8 interior of layers 1 to 3 is
  // emptied, so indexes 0 and 9 stay as a border.
  for (auto& layer : Board)
    for (auto& row : layer) row.fill(kOffGrid);
  for (int l = 1; l <= 3; ++l)
    for (int r = 1; r <= 8; ++r)
      for (int c = 1; c <= 8; ++c) Board[l][r][c] = kNoCard;
  Layer_col_first.fill(0);
  Layer_col_last.fill(0);
  Layer_row_first.fill(0);
  Layer_row_last.fill(0);
  for (int slot = 1; slot <= 5; ++slot)
    for (int f = 1; f <= 3; ++f) Taken_cards[slot][f] = 0;
  Pic1.ForeColor = 9;

  const int stage = std::clamp(Stage_no, 1, 8);  // Stage_no is 1..8 whenever a board is set up
  const StageShape& s = stage_shape(stage);
  Idiom_count = s.idiom_count;
  Layer_cards[1] = s.layer1_cards;
  Layer_cards[2] = s.layer2_cards;
  Pool_start = s.pool_start;
  Pool_size = stage_pool_size(stage, g.words.Idiom_total);
  Layer_col_first[1] = 1;
  Layer_col_last[1] = s.layer1_size;
  Layer_row_first[1] = 1;
  Layer_row_last[1] = static_cast<std::int16_t>(s.layer1_size);
  Layer_col_first[2] = s.layer2_col_first;
  Layer_col_last[2] = s.layer2_col_last;
  Layer_row_first[2] = s.layer2_row_first;
  Layer_row_last[2] = static_cast<std::int16_t>(s.layer2_row_last);
  // Layer 1 is a full square of layer1_size; layer 2 takes only the cells that is_layer2_slot
  // allows within its bounds.
  for (int r = 1; r <= s.layer1_size; ++r)
    for (int c = 1; c <= s.layer1_size; ++c) {
      Board[1][r][c] = kUndealt;
      Pic2[card_number(1, r, c)].visible = true;
    }
  for (int r = s.layer2_row_first; r <= s.layer2_row_last; ++r)
    for (int c = s.layer2_col_first; c <= s.layer2_col_last; ++c)
      if (is_layer2_slot(stage, r, c)) {
        Board[2][r][c] = kUndealt;
        Pic2[card_number(2, r, c)].visible = true;
      }

  Taken_count = 1;
  Found_count = 0;
  Found_list.clear();
  // The idioms must be chosen before Derumon runs.
  Monsakusei();
  Derumon();
}

// Returns a word-list index offset by Pool_start, or -1 when every weight is 0, in which case the
// caller falls back to the plain draw; zeroing the weight stops the idiom from being drawn twice.
int Form1::practice_draw(std::vector<double>& weights) {
  const int k = weighted_index(weights, rnd());
  if (k < 0) return -1;
  weights[static_cast<std::size_t>(k)] = 0;  // drawn once per stage, like Used_flags
  return Pool_start + k;
}

void Form1::Monsakusei() {
  Dora_no = random_whole(Idiom_count);
  // The last pool index is clamped so that it never runs past Used_flags.
  const int last = std::min(Pool_start + Pool_size, static_cast<int>(Used_flags.size())) - 1;
  // The practice draw takes one random number per idiom, as the plain draw's first try does,
  // but spreads it over the pool's idioms by their weights.
  std::vector<double> weights;
  if (g.Notebook.practice) {
    const long today = days_of(notebook_today());
    for (int k = Pool_start; k <= last; ++k) {
      const auto at = g.Notebook.entries.find(g.words.idiom(k));
      // Idioms already used get weight 0, so the practice draw cannot pick them.
      weights.push_back(Used_flags[k] != 0 ? 0.0
                        : practice_weight(at == g.Notebook.entries.end() ? nullptr : &at->second,
                                          today));
    }
  }
  for (int n = 1; n <= Idiom_count; ++n) {
    int i = weights.empty() ? -1 : practice_draw(weights);
    // There are three fallbacks in order: random tries, then the first unused idiom of the pool,
    // then Pool_start itself.
    for (int tries = 0; i < 0 && tries < kMaxDraws; ++tries) {
      int drawn = static_cast<int>(Pool_start + Pool_size * rnd());
      if (drawn >= 0 && drawn < static_cast<int>(Used_flags.size()) && Used_flags[drawn] == 0) {
        i = drawn;
        break;
      }
    }
    for (int k = Pool_start; i < 0 && k <= last; ++k)
      if (Used_flags[k] == 0) i = k;
    if (i < 0) i = Pool_start;  // a pool smaller than the stage: an idiom comes twice
    Used_flags[i] = 1;
    Questions[n] = g.words.idiom(i);
  }
  // Eleven random swaps shuffle the order; a swap of an index with itself changes nothing.
  for (int t = 0; t < 11; ++t) {
    int a = random_whole(Idiom_count);
    int b = random_whole(Idiom_count);
    std::swap(Questions[a], Questions[b]);
  }
  // The dora is taken by position after the shuffle, so it is a random one of the stage's idioms.
  Dora_word = Questions[Dora_no];
  Stage_idioms = Questions;
}

void Form1::Lgamenint() {
  Timer1.Interval = 0;
  Haikei();
  deal_characters();
  draw_cards();
  Shape2.visible = true;
  Shape1.visible = true;
  Pic1.visible = true;
  Lbl1.caption = score_caption();
  Lbl3.caption.clear();
}

// Random tries come first, then a scan by column for the first undealt cell outside the region;
// when no cell is eligible the character is not placed.
void Form1::place_on_layer1(const std::string& ch, const Region& excluded) {
  const int n = Layer_col_last[1];
  auto eligible = [&](int c, int r) { return Board[1][r][c] == kUndealt && !excluded.contains(c, r); };
  for (int tries = 0; tries < kMaxDraws; ++tries) {
    int c = random_whole(n);
    int r = random_whole(n);
    if (eligible(c, r)) {
      Board[1][r][c] = ch;
      return;
    }
  }
  for (int c = 1; c <= n; ++c)
    for (int r = 1; r <= n; ++r)
      if (eligible(c, r)) {
        Board[1][r][c] = ch;
        return;
      }
}

void Form1::place_on_layer2_block(const std::string& ch) {
  for (int tries = 0; tries < kMaxDraws; ++tries) {
    // random_whole(4) + 1 gives 2..5, the rows and columns of the 4 by 4 block that the scan below
    // also covers.
    int c = random_whole(4) + 1;
    int r = random_whole(4) + 1;
    if (Board[2][r][c] == kUndealt) {
      Board[2][r][c] = ch;
      return;
    }
  }
  for (int c = 2; c <= 5; ++c)
    for (int r = 2; r <= 5; ++r)
      if (Board[2][r][c] == kUndealt) {
        Board[2][r][c] = ch;
        return;
      }
}

void Form1::deal_characters() {
  auto ch = [&](int k, int j) { return utf8_char_at(Questions[k], static_cast<std::size_t>(j)); };
  const Region anywhere{};
  auto place_whole = [&](int from, int to) {
    for (int k = from; k <= to; ++k)
      for (int j = 1; j <= 4; ++j) place_on_layer1(ch(k, j), anywhere);
  };
  auto place_tails = [&](int from, int to, int first_char, const Region& excluded) {
    for (int k = from; k <= to; ++k)
      for (int j = first_char; j <= 4; ++j) place_on_layer1(ch(k, j), excluded);
  };

  // (Stage_no + 1) / 2 groups the stages in pairs: stages 1-2 give 1, 3-4 give 2, 5-6 give 3, and
  // 7-8 give 4.
  switch ((std::clamp(Stage_no, 1, 8) + 1) / 2) {
    case 1:
      // Idioms 1-4 have their first characters fixed on layer 2; their other characters go on
      // layer 1 outside the given region, and whole idioms fill the rest.
      for (int k = 1; k <= 4; ++k) Board[2][3][k] = ch(k, 1);
      place_tails(1, 4, 2, Region{2, 6, 4, 5});
      place_whole(5, 10);
      break;
    case 2:
      for (int k = 1; k <= 3; ++k) Board[2][3][k + 1] = ch(k, 1);
      place_tails(1, 3, 2, Region{3, 6, 4, 5});
      place_whole(4, 13);
      break;
    case 3:
      for (int k = 1; k <= 4; ++k) Board[2][3][k + 1] = ch(k, 1);
      for (int k = 5; k <= 8; ++k) Board[2][5][k - 3] = ch(k, 1);
      place_tails(1, 8, 2, Region{3, 7, 4, 7});
      place_whole(9, 18);
      break;
    default: {
      const Region under_block{3, 7, 3, 7};
      // The block takes the first two characters of idioms 1-3 (six cells); idioms 1-3 then have
      // their last two characters placed on layer 1 outside the region. The ten cells left in the
      // block take the first characters of idioms 4-13.
      for (int k = 1; k <= 3; ++k)
        for (int j = 1; j <= 2; ++j) place_on_layer2_block(ch(k, j));
      place_tails(1, 3, 3, under_block);
      int k = 4;
      for (int c = 2; c <= 5; ++c)
        for (int r = 2; r <= 5; ++r)
          if (Board[2][r][c] == kUndealt) Board[2][r][c] = ch(k++, 1);
      place_tails(4, 13, 2, under_block);
      place_whole(14, 20);
      break;
    }
  }
}

}  // namespace nemoka
