// The notebook window's rows: marks, sorts, filters, the top line and the meaning shown.
#include <gtest/gtest.h>

#include "view/notebook_rows.h"

namespace nemoka::view {
namespace {

// Meaning_list is filled with empty strings up to kIdiomCapacity, and only index 2, 温故知新, has a
// meaning.
WordData five_idioms() {
  WordData w;
  w.Idiom_list = {"一石二鳥", "十人十色", "温故知新", "花鳥風月", "日進月歩"};
  w.Idiom_total = 5;
  w.Meaning_list.assign(kIdiomCapacity, "");
  w.Meaning_list[2] = "（おんこちしん）昔を学んで新しさを知ること。よく使う。";
  return w;
}

IdiomNotebook played() {
  IdiomNotebook n;
  // Each entry reads as times asked, found, missed, first and last day met, and whether it was
  // missed in the last game, as the spoken row and the MissedLastGame filter bear out.
  n.entries["一石二鳥"] = {3, 3, 0, "2026/01/01", "2026/12/01", false};  // ◎
  n.entries["十人十色"] = {3, 2, 1, "2026/01/01", "2026/12/13", false};  // ○
  n.entries["温故知新"] = {2, 1, 1, "2026/01/01", "2026/11/01", true};   // △
  n.entries["花鳥風月"] = {1, 0, 1, "2026/12/10", "2026/12/10", true};   // ×
  // This idiom is not in the list, so it gives no row and is not among the summary's 3.
  n.entries["よそ者語"] = {1, 1, 0, "2026/12/10", "2026/12/10", false};  // not in the list
  return n;
}

std::vector<std::string> idioms(const std::vector<NotebookRow>& rows) {
  std::vector<std::string> out;
  for (const NotebookRow& r : rows) out.push_back(r.idiom);
  return out;
}

TEST(NotebookRows, MarksCountsAndSpokenRows) {
  const auto rows = notebook_rows(five_idioms(), played(), NotebookSort::ListOrder, NotebookFilter::All);
  ASSERT_EQ(rows.size(), 5u);
  // 3 found of 3 is ◎, 2 found and 1 missed ○, 1 and 1 △, 0 found ×, and 日進月歩, never met, ・.
  const std::vector<std::string> marks{"◎", "○", "△", "×", "・"};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].index, static_cast<int>(i));
    EXPECT_EQ(rows[i].mark, marks[i]);
  }
  EXPECT_EQ(rows[1].spoken, "十人十色、正解が多い、出題3回、正解2回、取れず1回、最後に出た日 2026/12/13");
  EXPECT_EQ(rows[4].spoken, "日進月歩、まだ出ていない");
  // Found as often as missed is a weak one.
  const NotebookEntry even{2, 1, 1, "2026/01/01", "2026/01/01", false};
  EXPECT_EQ(notebook_mark(&even), "△");
}

TEST(NotebookRows, SortsAndFilters) {
  struct Case {
    NotebookSort sort;
    NotebookFilter filter;
    std::vector<std::string> expected;
  };
  // Mark sort runs from × to ◎ with the unmet idiom last; LastMet runs from the latest day,
  // 2026/12/13, back, the unmet one again last.
  const std::vector<Case> cases{
      {NotebookSort::Mark, NotebookFilter::All, {"花鳥風月", "温故知新", "十人十色", "一石二鳥", "日進月歩"}},
      {NotebookSort::LastMet, NotebookFilter::All, {"十人十色", "花鳥風月", "一石二鳥", "温故知新", "日進月歩"}},
      {NotebookSort::ListOrder, NotebookFilter::Weak, {"温故知新", "花鳥風月"}},
      {NotebookSort::ListOrder, NotebookFilter::NotMet, {"日進月歩"}},
      {NotebookSort::Mark, NotebookFilter::MissedLastGame, {"花鳥風月", "温故知新"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(idioms(notebook_rows(five_idioms(), played(), c.sort, c.filter)), c.expected);
  EXPECT_EQ(notebook_sort_names().size(), 3u);
  EXPECT_EQ(notebook_filter_names().size(), 4u);
}

TEST(NotebookRows, TopLineCountsIdiomsOfTheListFoundOnce) {
  // The 3 are 一石二鳥, 十人十色 and 温故知新; 花鳥風月 was never found and よそ者語 is outside the list of 5.
  EXPECT_EQ(notebook_summary(five_idioms(), played()), "5 語中 3 語を覚えました（一度以上正解）");
  EXPECT_EQ(notebook_summary(five_idioms(), {}), "5 語中 0 語を覚えました（一度以上正解）");
}

TEST(NotebookRows, MeaningIsTheMeaningWindowsText) {
  Globals g;
  g.words = five_idioms();
  const std::string text = notebook_meaning(g, 2);
  // rfind at 0 tests for a prefix: the meaning is broken into lines after each 。, each line ending
  // in CRLF.
  EXPECT_EQ(text.rfind("（おんこちしん）昔を学んで新しさを知ること。\r\nよく使う。\r\n", 0), 0u);
  // 5 is past the five idioms and -1 below the first; both give the empty string.
  EXPECT_EQ(notebook_meaning(g, 5), "");
  EXPECT_EQ(notebook_meaning(g, -1), "");
}

}  // namespace
}  // namespace nemoka::view
