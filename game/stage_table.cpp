#include "game/stage_table.h"

#include <array>

namespace nemoka {

namespace {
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

const StageShape& stage_shape(int stage) {
  if (stage < 1) stage = 1;
  if (stage > 8) stage = 8;
  return kStages[static_cast<std::size_t>(stage - 1)];
}

int stage_pool_size(int stage, int idiom_total) {
  if (stage == 7) return (idiom_total - 1) - 200;
  if (stage == 8) return idiom_total - 1;
  return stage_shape(stage).pool_size;
}

bool is_layer2_slot(int stage, int row, int col) {
  const StageShape& s = stage_shape(stage);
  if (row < s.layer2_row_first || row > s.layer2_row_last) return false;
  if (col < s.layer2_col_first || col > s.layer2_col_last) return false;
  return !((stage == 5 || stage == 6) && row == 4);
}

}  // namespace nemoka
