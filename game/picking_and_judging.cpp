// Presses on the cards and the board: the free-card test, taking cards, judging four picks.
#include <algorithm>

#include "game/form1.h"

namespace nemoka {

// A left press plays the click, records where the card lies, then Check decides whether it is free
// and Hantei takes or refuses it; a right press gives the current picks back instead.
void Form1::Pic2_MouseDown(int index, int button) {
  if (ending_program_) return;
  // Only shown cards take presses; anything else is a stale or foreign event.
  if (index < 0 || index > 100 || !Pic2[index].visible) return;
  if (Play_state == kGameOver || Play_state == kGameFinished) return;
  if (button == kRightButton) {
    give_back();
    return;
  }
  svc.play_sound("click.wav");
  const CardPlace place = card_place(index);
  if (place.layer != 0) {
    Pick_layer = place.layer;
    Pick_row = place.row;
    Pick_col = place.col;
  }
  Pick_card = index;
  Check();
  Hantei();
}

void Form1::Pic1_MouseDown(int button) {
  if (ending_program_ || !Pic1.visible) return;
  if (button == kRightButton && Play_state != kGameFinished) give_back();
}

// Returns 1 for free and 0 for covered. The first column of any layer and the first row of layer 1
// are always free. Otherwise the card is covered when the layer above holds a dealt card at rows
// row-2..row-1 and columns col-2..col-1; for example, layer 1 row 3 col 3 looks at Board[2] rows
// 1-2, columns 1-2.
int Form1::free_at(int layer, int row, int col) const {
  const bool on_grid = row >= 1 && row <= 8 && col >= 1 && col <= 8;
  if ((col == 1 && row >= 1 && row <= 8) || (layer == 1 && row == 1 && col >= 1 && col <= 8)) return 1;
  // Nothing lies above the top layer, and a place off the grid has no cover to look at.
  if (layer < 1 || layer > 2 || !on_grid) return 1;
  for (int c = col - 2; c <= col - 1; ++c)
    for (int r = row - 2; r <= row - 1; ++r) {
      if (c < 1 || r < 1 || c > Layer_col_last[layer] || r > Layer_row_last[layer]) continue;
      const std::string& cell = Board[layer + 1][r][c];
      if (cell != kNoCard && cell != kUndealt) return 0;
    }
  return 1;
}

void Form1::Check() { Pick_free = free_at(Pick_layer, Pick_row, Pick_col); }

bool Form1::card_free(int n) const {
  const CardPlace place = card_place(n);
  return place.layer != 0 && free_at(place.layer, place.row, place.col) == 1;
}

// Takes off twice the class number, but never below zero: at class 3 a score of 4 becomes 0.
void Form1::penalty() { Score = std::max(0, Score - g.Class_no * 2); }

// Taken_count names the next empty slot, so after lowering it by one it counts the cards already
// taken; after two picks it is 3, and slots 1 and 2 are restored.
void Form1::give_back() {
  Lbl2.caption = "やり直しです。!!";
  svc.play_sound("modosu.wav");
  Taken_count = Taken_count - 1;
  for (int i = 1; i <= Taken_count && i <= 4; ++i) {
    const auto& t = Taken_cards[i];
    if (t[0] >= 1 && t[0] <= 3 && t[2] >= 0 && t[2] <= 9 && t[1] >= 0 && t[1] <= 9)
      Board[t[0]][t[2]][t[1]] = Taken_chars[i];
    if (t[3] >= 0 && t[3] <= 100) Pic2[t[3]].visible = true;
  }
  penalty();
  Taken_count = 1;
  Taken_word.clear();
}

void Form1::Hantei() {
  Lbl2.visible = true;
  if (Pick_free != 1) {
    Lbl2.caption = "取れません。";
    svc.play_sound("Modosu.wav");
    penalty();
    return;
  }
  // Clamping keeps the slot within the four the Taken arrays are used with here.
  const int s = std::clamp(Taken_count, 1, 4);
  Taken_cards[s][0] = static_cast<std::int16_t>(Pick_layer);
  Taken_cards[s][1] = static_cast<std::int16_t>(Pick_col);
  Taken_cards[s][2] = static_cast<std::int16_t>(Pick_row);
  Taken_cards[s][3] = static_cast<std::int16_t>(Pick_card);
  std::string& cell = Board[std::clamp(Pick_layer, 0, 3)][std::clamp(Pick_row, 0, 9)]
                           [std::clamp(Pick_col, 0, 9)];
  Taken_chars[s] = cell;
  Taken_word += cell;
  Lbl2.caption = Taken_word;
  Pic2[Pick_card].visible = false;
  // The cell is emptied only after its character is copied, and from then on free_at no longer
  // counts it as cover.
  cell = kNoCard;
  if (s != 4) {
    Taken_count = s + 1;
    return;
  }

  Match_flag = 0;
  // Every question is compared; found idioms were replaced by kFoundIdiom and cannot match again,
  // and when two questions are equal the later index is kept.
  for (int i = 1; i <= Idiom_count; ++i)
    if (Questions[i] == Taken_word) {
      Match_flag = 1;
      Match_no = i;
    }

  if (Match_flag == 0) {
    Lbl2.caption = "間違いです。!!";
    svc.play_sound("modosu.wav");
    Taken_count = 1;
    Taken_word.clear();
    // A wrong word puts all four picks back where they were taken from and shows their cards
    // again.
    for (int slot = 1; slot <= 4; ++slot) {
      const auto& t = Taken_cards[slot];
      Board[t[0]][t[2]][t[1]] = Taken_chars[slot];
      Pic2[t[3]].visible = true;
    }
    penalty();
    Lbl1.caption = score_caption();
    return;
  }

  Lbl2.caption = "正　　解　！！";
  svc.play_sound("seikai.wav");
  Score += g.Class_no * 10;
  // Adds four seconds, capped at the limit plus four: with a limit of 240 and 243 left, the result
  // is 244.
  Time_left = static_cast<std::int16_t>(std::min<int>(Time_left + 4, Time_limit + 4));
  Lbl1.caption = score_caption();
  Found_count += 1;
  // Found words are listed two to a line: an even count ends the line and an odd count adds a
  // space.
  Found_list += Taken_word + (Found_count % 2 == 0 ? "\r" : "   ");
  Lbl3.caption = Found_list;
  Questions[Match_no] = kFoundIdiom;
  if (Found_count == Idiom_count) {
    Clear();
    // Clear may end the program, and in that case nothing more may touch the state.
    if (ending_program_) return;
  }
  // Only the row, column and card fields are cleared; field 0, the layer, is left as it was.
  for (int slot = 1; slot <= 4; ++slot) {
    Taken_chars[slot].clear();
    Taken_cards[slot][1] = Taken_cards[slot][2] = Taken_cards[slot][3] = 0;
  }
  Taken_word.clear();
  Taken_count = 1;
}

}  // namespace nemoka
