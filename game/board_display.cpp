// Showing a stage: the idiom list of the preview, the number idiom behind the cards, the cards.
#include <algorithm>

#include "game/form1.h"
#include "words/text.h"

namespace nemoka {

// Odd-numbered questions start a line and even ones follow after three blanks and end it with
// "\r": with three questions A, B, C the list is "A   B\rC". The dora stays empty when Dora_no is
// outside 1..Idiom_count.
void Form1::Derumon() {
  Lbl3.font_size = static_cast<int>(25 * Twips_x / 15.0f);
  Lbl1.visible = true;
  Lbl1.caption = "< 今回出るネモカ　>";
  Lbl5.visible = false;
  Lbl5.caption.clear();
  std::string list, dora;
  for (int i = 1; i <= Idiom_count; ++i) {
    if (i == Dora_no) dora = Questions[i];
    if (i % 2 == 1)
      list += Questions[i];
    else
      list += "   " + Questions[i] + "\r";
  }
  Lbl3.visible = true;
  Lbl3.caption = list;
  Lbl4.visible = true;
  Lbl5.visible = true;
  Lbl4.caption = "今回のドラ＝" + dora;
}

void Form1::Haikei() {
  const int number = std::clamp(Stage_no, 1, 8);
  const int count = numbers.Num_pos[0][number];
  if (count < 1) return;
  // The stage is clamped to 1..8. Adding 1 turns rnd() in [0,1) into 1..count, and the min keeps k
  // at count should rnd() return 1.
  const int k = std::min(static_cast<int>(count * rnd() + 1), count);
  const std::string& idiom = numbers.Num_words[k][number];
  const int marked = numbers.Num_pos[k][number];
  for (int j = 1; j <= 4; ++j) {
    Pic1.ForeColor = j == marked ? 12 : 9;
    Pic1.set_CurrentX(220);
    Pic1.set_CurrentY(50 + 68 * (j - 1));
    Pic1.Print(utf8_char_at(idiom, static_cast<std::size_t>(j)));
  }
}

void Form1::draw_cards() {
  for (int layer = 1; layer <= 2; ++layer) {
    // Layer 2 is not drawn when layer 1 has no cards.
    if (Layer_cards[layer] == 0) break;
    for (int r = Layer_row_first[layer]; r <= Layer_row_last[layer]; ++r)
      for (int c = Layer_col_first[layer]; c <= Layer_col_last[layer]; ++c) {
        const int n = card_number(layer, r, c);
        if (n < 0 || n > 100) continue;
        Surface& card = Pic2[n];
        card.ForeColor = 0;
        card.FontBold = true;
        // Layer 2 is shifted 90 right and down: cell (1,1) sits at left 30, top 5 on layer 1 and
        // at 120, 95 on layer 2.
        card.left = 60 * c + 90 * (layer - 1) - 30;
        card.top = 60 * (r - 1) + 90 * (layer - 1) + 5;
        card.set_CurrentX(10);
        card.set_CurrentY(5);
        card.FontSize = static_cast<int>(36 * Twips_x / 15.0f);
        card.Print(Board[layer][r][c]);
      }
  }
}

std::string Form1::score_caption() const { return "現在の得点＝" + number_text(Score) + "点"; }

}  // namespace nemoka
