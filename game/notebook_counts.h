#pragma once
// What the notebook learns at each stage's end, and the dates it keeps.
#include <ctime>
#include <string>
#include <vector>

#include "records/idiom_notebook.h"

namespace nemoka {

enum class StageEnd { Cleared, TimedOut, Quit };

struct StageIdiom {
  std::string idiom;
  bool found = false;
};

// Counts one stage: each idiom of its list was listed and met today; found ones count as
// found, and unfound ones as missed unless the stage was cleared (a cleared stage leaves none
// unfound). game_over: the stage ended the game, whose misses become "the last game's".
void count_stage(IdiomNotebook& notebook, const std::vector<StageIdiom>& stage, StageEnd how,
                 bool game_over, const std::string& today);

// The local date of now as the notebook writes it: YYYY/MM/DD.
std::string notebook_date(std::time_t now);

// Days since 1970/01/01 of a YYYY/MM/DD date; -1 for text that is not such a date.
long days_of(const std::string& date);

}  // namespace nemoka
