#pragma once
// The practice draw ("苦手な熟語を多めに出す"): how much more often an idiom comes up when the
// player has missed it more often than found it, or has not met it for long.
#include <vector>

#include "records/idiom_notebook.h"

namespace nemoka {

// The idiom's weight in the draw, 1 for one found as often as missed and met today. entry is
// null for an idiom never met; today is days_of() of today's date.
double practice_weight(const NotebookEntry* entry, long today);

// The index that r (in [0, 1)) falls on when [0, 1) is cut in proportion to weights; -1 when
// every weight is 0.
int weighted_index(const std::vector<double>& weights, double r);

}  // namespace nemoka
