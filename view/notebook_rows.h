#pragma once
// The rows of the notebook window (熟語帳), its sorts and filters and its top line: the same
// for the desktop window and the page's dialog.
#include <string>
#include <vector>

#include "game/globals.h"

namespace nemoka::view {

enum class NotebookSort { ListOrder, Mark, LastMet };
enum class NotebookFilter { All, Weak, NotMet, MissedLastGame };

struct NotebookRow {
  int index = 0;         // in the idiom list
  std::string idiom;
  std::string mark;      // ◎ ○ △ × ・
  std::string mark_words;  // the mark as a screen reader says it
  int listed = 0, found = 0, missed = 0;
  std::string last_met;  // YYYY/MM/DD, "" when not met
  std::string spoken;    // the whole row for a screen reader
};

// ◎ never missed, ○ found more often than missed, △ missed at least as often as found,
// × never found, ・ not met yet.
std::string notebook_mark(const NotebookEntry* entry);
std::string mark_in_words(const std::string& mark);

// Every idiom of the list that passes the filter, in the chosen order. Ties keep the list's
// order; by mark the weakest come first, by date the most recently met.
std::vector<NotebookRow> notebook_rows(const WordData& words, const IdiomNotebook& notebook,
                                       NotebookSort sort, NotebookFilter filter);

// "348 語中 57 語を覚えました（一度以上正解）": idioms of the list found at least once.
std::string notebook_summary(const WordData& words, const IdiomNotebook& notebook);

// The chosen idiom's reading and meaning, as the meaning window shows them.
std::string notebook_meaning(const Globals& g, int index);

// The names of the sorts and filters, in the order of their enums, for the front ends' lists.
const std::vector<std::string>& notebook_sort_names();
const std::vector<std::string>& notebook_filter_names();

}  // namespace nemoka::view
