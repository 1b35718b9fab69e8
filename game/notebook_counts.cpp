/*
 * Updates the per-idiom notebook at a stage's end and converts between calendar dates and day
 * counts. When the stage ends the game, count_stage first clears every missed_last_game flag, so
 * only this stage's misses set it again. Dates are written as YYYY/MM/DD, and days_of reads that
 * form back, returning -1 for anything else.
 */
#include "game/notebook_counts.h"

#include <cstdio>

#include "records/records_start.h"

namespace nemoka {

void count_stage(IdiomNotebook& notebook, const std::vector<StageIdiom>& stage, StageEnd how,
                 bool game_over, const std::string& today) {
  if (game_over)
    for (auto& [idiom, e] : notebook.entries) e.missed_last_game = false;
  for (const StageIdiom& s : stage) {
    if (s.idiom.empty()) continue;
    NotebookEntry& e = notebook.entries[s.idiom];
    e.listed += 1;
    if (s.found)
      e.found += 1;
    else if (how != StageEnd::Cleared)
      e.missed += 1;
    if (e.first_met.empty()) e.first_met = today;
    e.last_met = today;
    if (game_over && !s.found && how != StageEnd::Cleared) e.missed_last_game = true;
  }
}

std::string notebook_date(std::time_t now) {
  const std::string day = date_stamp(now);  // YYYYMMDD, the local date
  return day.substr(0, 4) + "/" + day.substr(4, 2) + "/" + day.substr(6, 2);
}

long days_of(const std::string& date) {
  int y = 0, m = 0, d = 0;
  char tail = 0;
  // The trailing %c must stay unmatched, because extra text makes sscanf return 4.
  if (date.size() != 10 || std::sscanf(date.c_str(), "%4d/%2d/%2d%c", &y, &m, &d, &tail) != 3)
    return -1;
  if (m < 1 || m > 12 || d < 1 || d > 31) return -1;
  // Days from the civil date (proleptic Gregorian), counting from 1970/01/01.
  y -= m <= 2;
  // Worked check: 1970/01/01 gives y 1969, doy 306, era 4, yoe 369 and doe 135080, and 584388 +
  // 135080 - 719468 is 0.
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

}  // namespace nemoka
