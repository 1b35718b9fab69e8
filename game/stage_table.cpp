/*
 * Keeps the class and stage tables as constant arrays and hands out their rows by number, clamping
 * a number outside a table to its nearest end, so class_row(0) gives the beginner row and
 * stage_shape(9) the stage-8 row.
 */
#include "game/stage_table.h"

#include <array>

namespace nemoka {

namespace {
constexpr std::array<ClassRow, 3> kClasses{{
    {240, "初級", "初"},
    {120, "中級", "中"},
    {90, "上級", "上"},
}};

constexpr std::array<StageShape, 8> kStages{{
    {10, 6, 36, 3, 3, 1, 4, 4, 1, 40},
    {10, 6, 36, 3, 3, 1, 4, 4, 35, 50},
    {13, 7, 49, 3, 3, 2, 4, 3, 80, 50},
    {13, 7, 49, 3, 3, 2, 4, 3, 120, 50},
    {18, 8, 64, 3, 5, 2, 5, 8, 170, 60},
    {18, 8, 64, 3, 5, 2, 5, 8, 200, 60},
    {20, 8, 64, 2, 5, 2, 5, 16, 200, 0},
    {20, 8, 64, 2, 5, 2, 5, 16, 1, 0},
}};
}  // namespace

const ClassRow& class_row(int class_no) {
  if (class_no < 1) class_no = 1;
  if (class_no > 3) class_no = 3;
  return kClasses[static_cast<std::size_t>(class_no - 1)];
}

int class_of_time_limit(int time_limit) {
  if (time_limit == class_row(3).time_limit) return 3;
  if (time_limit == class_row(2).time_limit) return 2;
  return 1;
}

const StageShape& stage_shape(int stage) {
  if (stage < 1) stage = 1;
  if (stage > 8) stage = 8;
  return kStages[static_cast<std::size_t>(stage - 1)];
}

int stage_pool_size(int stage, int idiom_total) {
  // With idiom_total 501, stage 7 gives 300 and stage 8 gives 500, so the zero pool_size of these
  // rows is never returned.
  if (stage == 7) return (idiom_total - 1) - 200;
  if (stage == 8) return idiom_total - 1;
  return stage_shape(stage).pool_size;
}

bool is_layer2_slot(int stage, int row, int col) {
  const StageShape& s = stage_shape(stage);
  if (row < s.layer2_row_first || row > s.layer2_row_last) return false;
  if (col < s.layer2_col_first || col > s.layer2_col_last) return false;
  // Stages 5 and 6 span rows 3..5 but leave row 4 empty: cell (4, 3) holds a card in stage 7, not
  // in stage 5.
  return !((stage == 5 || stage == 6) && row == 4);
}

}  // namespace nemoka
