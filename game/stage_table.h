#pragma once
// The three classes, and the board shapes and idiom pools of the eight stages.
namespace nemoka {

// Class_no 1 beginner, 2 intermediate, 3 advanced: a stage's play time, and the class's name
// and letter as the windows and the record table show them.
struct ClassRow {
  int time_limit;
  const char* name;    // "初級", "中級", "上級"
  const char* letter;  // "初", "中", "上"
};

// class_no is 1..3.
const ClassRow& class_row(int class_no);

// The class a play time stands for: 90 advanced, 120 intermediate, any other beginner.
int class_of_time_limit(int time_limit);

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
