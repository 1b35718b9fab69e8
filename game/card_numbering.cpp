// The numbers of the card controls Pic2(0..100) and the board places they stand for.
//
// Layer-1 cards are numbered row by row from 1: the card at (row, col) is (row - 1) × w1 + col,
// w1 being the layer's width. Layer-2 cards follow them: Layer_cards(1) + (row - 1) × w2 + col,
// w2 being the width of the layer-2 block and col counted from the board's edge, so the numbers
// of a block that starts right of column 1 or below row 1 begin with a gap. Layer 3 would be
// 85 + (row - 1) × 4 + col (86 to 89 for its one row); no stage uses it. Number 0 and the
// numbers past the stage's last card belong to no card.
#include "game/form1.h"

namespace nemoka {

namespace {
constexpr int kLayer3Base = 85;   // card 86 is layer 3, row 1, column 1
constexpr int kLayer3Width = 4;
}  // namespace

int Form1::card_number(int layer, int row, int col) const {
  if (layer == 1) {
    const int w1 = Layer_col_last[1] - Layer_col_first[1] + 1;
    return (row - 1) * w1 + col;
  }
  if (layer == 2) {
    const int w2 = Layer_col_last[2] - Layer_col_first[2] + 1;
    return Layer_cards[1] + (row - 1) * w2 + col;
  }
  return kLayer3Base + (row - 1) * kLayer3Width + col;
}

CardPlace Form1::card_place(int n) const {
  const int w1 = Layer_col_last[1] - Layer_col_first[1] + 1;
  const int w2 = Layer_col_last[2] - Layer_col_first[2] + 1;
  const int last_layer2 = Layer_cards[1] + w2 * (Layer_row_last[2] - 1) + Layer_col_last[2];
  if (n > 0 && n <= Layer_cards[1] && w1 > 0) {
    const int row = (n - 1) / w1 + 1;
    return {1, row, n - w1 * (row - 1)};
  }
  if (n > Layer_cards[1] && n <= last_layer2 && w2 > 0) {
    const int k = n - Layer_cards[1];
    const int row = (k - Layer_col_first[2]) / w2 + 1;
    return {2, row, k - w2 * (row - 1)};
  }
  if (n > kLayer3Base && n <= kLayer3Base + kLayer3Width) return {3, 1, n - kLayer3Base};
  return {};
}

}  // namespace nemoka
