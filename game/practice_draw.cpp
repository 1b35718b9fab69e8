#include "game/practice_draw.h"

#include <algorithm>

#include "game/notebook_counts.h"

namespace nemoka {

namespace {
constexpr double kNeverMet = 3.0;       // not met yet: as long unmet as an idiom can be
constexpr double kWeak = 2.0;           // missed more often than found ...
constexpr int kWeakSteps = 3;           // ... and one more for each extra miss, up to this many
constexpr double kDaysPerStep = 14.0;   // one more for each fortnight unmet ...
constexpr double kUnmetMost = 2.0;      // ... up to this much
}  // namespace

double practice_weight(const NotebookEntry* entry, long today) {
  if (!entry) return kNeverMet;
  double weight = 1.0;
  if (entry->missed > entry->found)
    weight += kWeak + std::min(entry->missed - entry->found, kWeakSteps);
  const long last = days_of(entry->last_met);
  if (last >= 0 && today > last)
    weight += std::min(kUnmetMost, static_cast<double>(today - last) / kDaysPerStep);
  return weight;
}

int weighted_index(const std::vector<double>& weights, double r) {
  double total = 0;
  for (double w : weights) total += w;
  if (!(total > 0)) return -1;
  double point = r * total;
  int last = -1;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    if (weights[i] <= 0) continue;
    last = static_cast<int>(i);
    if (point < weights[i]) return last;
    point -= weights[i];
  }
  return last;  // rounding left the point past the end: the last weighted index
}

}  // namespace nemoka
