/*
 * Expands the flat list of number idioms into per-number slots. Row 0 of Num_pos counts the idioms
 * each number has, and rows 1 and up hold each idiom with its kanji place.
 */
#include "words/number_idioms.h"

namespace nemoka {

namespace {

struct NumberIdiom {
  int number;
  const char* idiom;
  std::int16_t position;  // 1-based place of the number's kanji
};

// Grouped by number; slots count from 1 within each number.
const NumberIdiom kNumberIdioms[] = {
    {1, "一期一会", 1}, {1, "一喜一憂", 1}, {1, "一蓮托生", 1}, {1, "一日千秋", 1},
    {1, "一念発起", 1}, {1, "一目瞭然", 1}, {2, "一石二鳥", 3}, {2, "二束三文", 1},
    {3, "二束三文", 3}, {3, "三寒四温", 1}, {3, "再三再四", 2}, {3, "朝三暮四", 2},
    {3, "三日坊主", 1}, {3, "三日天下", 1}, {4, "三寒四温", 3}, {4, "再三再四", 4},
    {4, "朝三暮四", 4}, {4, "四苦八苦", 1}, {4, "四面楚歌", 1}, {5, "五風十雨", 1},
    {5, "五里霧中", 1}, {5, "五臓六腑", 1}, {6, "五臓六腑", 3}, {7, "七転八倒", 1},
    {8, "四苦八苦", 3}, {8, "七転八倒", 3}, {8, "八方美人", 1},
};

}  // namespace

NumberIdioms make_number_idioms() {
  NumberIdioms table;
  for (const NumberIdiom& e : kNumberIdioms) {
    // The count is incremented before use, so the first idiom for a number lands in slot 1. For
    // example, number 1 has six entries, which fill slots 1 to 6 and leave Num_pos[0][1] = 6.
    std::int16_t slot = ++table.Num_pos[0][e.number];
    table.Num_words[slot][e.number] = e.idiom;
    table.Num_pos[slot][e.number] = e.position;
  }
  return table;
}

}  // namespace nemoka
