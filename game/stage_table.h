#pragma once
// The board shapes and idiom pools of the eight stages.
namespace nemoka {

struct StageShape {
  int idiom_count;     // idioms set in the stage
  int layer1_size;     // layer 1 is rows and columns 1..layer1_size
  int layer1_cards;
  int layer2_row_first, layer2_row_last;  // layer-2 block (rows 3..5 of stages 5 and 6 skip row 4)
  int layer2_col_first, layer2_col_last;
  int layer2_cards;
  int pool_start;
  int pool_size;  // 0 for stages 7 and 8: their pools follow from the list's length
};

// stage is 1..8.
const StageShape& stage_shape(int stage);

// The width of the stage's draw range: stages 7 and 8 reach to the end of the idiom list.
int stage_pool_size(int stage, int idiom_total);

// True when the layer-2 cell (row, col) holds a card in the stage.
bool is_layer2_slot(int stage, int row, int col);

}  // namespace nemoka
