/*
 * Builds the notebook's rows from the idiom list and the player's notebook entries. Each idiom is
 * looked up by its text, filtered, given a mark and a spoken line, and the rows are then stably
 * sorted. An idiom with no entry is passed on as nullptr, and every helper here treats null as not
 * met. notebook_summary counts over the same list, and notebook_meaning fills a scratch Form3Model
 * through Crt1.
 */
#include "view/notebook_rows.h"

#include <algorithm>

#include "game/side_windows.h"

namespace nemoka::view {

namespace {

// A null entry, or one never listed, counts as not met.
bool met(const NotebookEntry* e) { return e && e->listed > 0; }

// Example: 2 found and 2 missed is weak, 3 found and 2 missed is not, and 0 found and 0 missed is
// not, since nothing was missed.
bool weak(const NotebookEntry* e) { return met(e) && e->missed > 0 && e->missed >= e->found; }

// By mark the weakest first: ×, △, ○, ◎, then the idioms not met.
int mark_rank(const std::string& mark) {
  static const std::vector<std::string> order{"×", "△", "○", "◎", "・"};
  // A mark not in the list gets 5 and sorts after all the others.
  return static_cast<int>(std::find(order.begin(), order.end(), mark) - order.begin());
}

bool passes(const NotebookEntry* e, NotebookFilter filter) {
  switch (filter) {
    case NotebookFilter::Weak: return weak(e);
    case NotebookFilter::NotMet: return !met(e);
    case NotebookFilter::MissedLastGame: return met(e) && e->missed_last_game;
    case NotebookFilter::All: break;
  }
  return true;
}

}  // namespace

std::string notebook_mark(const NotebookEntry* e) {
  // The checks run in this order, so a met idiom with found 0 takes × even when missed is also 0.
  // With found 2 and missed 2, the last line gives △.
  if (!met(e)) return "・";
  if (e->found == 0) return "×";
  if (e->missed == 0) return "◎";
  return e->found > e->missed ? "○" : "△";
}

std::string mark_in_words(const std::string& mark) {
  if (mark == "◎") return "いつも正解";
  if (mark == "○") return "正解が多い";
  if (mark == "△") return "取れないことが多い";
  if (mark == "×") return "まだ正解なし";
  // Any other string, including "・", reads as not met yet.
  return "まだ出ていない";
}

std::vector<NotebookRow> notebook_rows(const WordData& words, const IdiomNotebook& notebook,
                                       NotebookSort sort, NotebookFilter filter) {
  std::vector<NotebookRow> rows;
  rows.reserve(static_cast<std::size_t>(words.Idiom_total));
  for (int i = 0; i < words.Idiom_total; ++i) {
    const std::string& idiom = words.idiom(i);
    const auto at = notebook.entries.find(idiom);
    const NotebookEntry* e = at == notebook.entries.end() ? nullptr : &at->second;
    if (!passes(e, filter)) continue;
    NotebookRow row;
    row.index = i;
    row.idiom = idiom;
    row.mark = notebook_mark(e);
    row.mark_words = mark_in_words(row.mark);
    // Without an entry, the counts stay 0 and last_met stays empty.
    if (e) {
      row.listed = e->listed;
      row.found = e->found;
      row.missed = e->missed;
      row.last_met = e->last_met;
    }
    row.spoken = row.idiom + "、" + row.mark_words;
    // Only a met idiom has its counts and date read out; otherwise the spoken line is the idiom
    // and its mark in words.
    if (met(e))
      row.spoken += "、出題" + std::to_string(row.listed) + "回、正解" +
                    std::to_string(row.found) + "回、取れず" + std::to_string(row.missed) +
                    "回、最後に出た日 " + row.last_met;
    rows.push_back(std::move(row));
  }
  // stable_sort keeps list order among equal keys. ListOrder needs no sort, because the rows were
  // built in list order.
  if (sort == NotebookSort::Mark)
    std::stable_sort(rows.begin(), rows.end(), [](const NotebookRow& a, const NotebookRow& b) {
      return mark_rank(a.mark) < mark_rank(b.mark);
    });
  else if (sort == NotebookSort::LastMet)
    std::stable_sort(rows.begin(), rows.end(), [](const NotebookRow& a, const NotebookRow& b) {
      return a.last_met > b.last_met;  // YYYY/MM/DD sorts as text; "" (not met) goes last
    });
  return rows;
}

std::string notebook_summary(const WordData& words, const IdiomNotebook& notebook) {
  int learned = 0;
  for (int i = 0; i < words.Idiom_total; ++i) {
    const auto at = notebook.entries.find(words.idiom(i));
    // Only idioms in the list are counted, because the loop walks the list rather than the
    // notebook.
    learned += at != notebook.entries.end() && at->second.found > 0;
  }
  return std::to_string(words.Idiom_total) + " 語中 " + std::to_string(learned) +
         " 語を覚えました（一度以上正解）";
}

std::string notebook_meaning(const Globals& g, int index) {
  // An out-of-range index returns an empty string without calling Crt1.
  if (index < 0 || index >= g.words.Idiom_total) return {};
  Form3Model shown;
  // Only Meaning_no is set on a fresh model before Crt1 runs, and the result is read back from
  // Text2.
  shown.Meaning_no = static_cast<std::int16_t>(index);
  Crt1(g, shown);
  return shown.Text2;
}

const std::vector<std::string>& notebook_sort_names() {
  // The order must match NotebookSort: ListOrder, Mark, LastMet.
  static const std::vector<std::string> names{"熟語の順", "しるしの順", "最後に出た日の順"};
  return names;
}

const std::vector<std::string>& notebook_filter_names() {
  // The order must match NotebookFilter: All, Weak, NotMet, MissedLastGame.
  static const std::vector<std::string> names{"すべて", "苦手", "まだ出ていない", "前回取れなかった"};
  return names;
}

}  // namespace nemoka::view
