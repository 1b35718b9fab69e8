// The notebook's counts at each end of a stage, and the practice draw.
#include <algorithm>
#include <set>

#include "game/notebook_counts.h"
#include "game/practice_draw.h"
#include "game_fixture.h"

namespace nemoka::testing {
namespace {

// The fixed date the notebook's clock returns in these tests, so every entry written during a game
// carries it and compares exactly with entry(...).
constexpr char kToday[] = "2026/12/13";

struct NotebookGame : Game {
  // Replacing notebook_today makes both dates of each new or met entry equal kToday.
  NotebookGame() { form.notebook_today = [] { return std::string(kToday); }; }

  std::vector<std::string> stage_list() const {
    // Stage_idioms is read from index 1, so the stage's idioms are entries 1 to Idiom_count and
    // entry 0 is skipped.
    return {form.Stage_idioms.begin() + 1, form.Stage_idioms.begin() + 1 + form.Idiom_count};
  }
  // Finds the first idiom of the stage whose cards are free; returns it.
  std::string find_one() {
    // Questions is 1-based, like Stage_idioms.
    for (int k = 1; k <= form.Idiom_count; ++k) {
      const std::string idiom = form.Questions[k];
      // The loop stops at the first idiom take_idiom succeeds with, so exactly one idiom of the
      // stage is found.
      if (take_idiom(idiom)) return idiom;
    }
    // An empty result means no idiom could be taken; callers assert against it.
    return "";
  }
};

// Fields in order: times listed, times found, times missed, first-met date, last-met date, missed
// in the last game; both dates are today here.
NotebookEntry entry(int listed, int found, int missed, bool missed_last_game) {
  return {listed, found, missed, kToday, kToday, missed_last_game};
}

TEST(NotebookCounts, ClearedStageCountsEveryIdiomFound) {
  NotebookGame game;
  game.start(1);
  const std::vector<std::string> list = game.stage_list();
  ASSERT_TRUE(game.solve_stage());
  EXPECT_EQ(game.g.Notebook.entries.size(), list.size());
  // A cleared stage lists each idiom once, found once and missed never.
  for (const std::string& idiom : list) EXPECT_EQ(game.g.Notebook.entries[idiom], entry(1, 1, 0, false));
}

TEST(NotebookCounts, MeetingAgainAddsToTheCountsAndMovesOnlyTheLastDate) {
  IdiomNotebook n;
  // Met twice, found once, missed once, first met 2026/01/01, last met 2026/02/01, and missed in
  // the last game.
  n.entries["一石二鳥"] = {2, 1, 1, "2026/01/01", "2026/02/01", true};
  // The fourth argument marks whether the game ends with this stage; false here, so last-game
  // flags are left as they are.
  count_stage(n, {{"一石二鳥", true}, {"十人十色", true}}, StageEnd::Cleared, false, kToday);
  // Listed 2 to 3 and found 1 to 2, missed stays 1, the first date is kept and the last date
  // becomes today; the last-game flag stays true because the game goes on.
  EXPECT_EQ(n.entries["一石二鳥"], (NotebookEntry{3, 2, 1, "2026/01/01", kToday, true}));
  // An idiom never met before gets a fresh entry with one listing and one find.
  EXPECT_EQ(n.entries["十人十色"], entry(1, 1, 0, false));
  // A game won at its eighth stage leaves no misses for the last game.
  count_stage(n, {{"十人十色", true}}, StageEnd::Cleared, true, kToday);
  // The game's end clears the flag even for an idiom absent from this stage's list.
  EXPECT_FALSE(n.entries["一石二鳥"].missed_last_game);
}

TEST(NotebookCounts, TimeOutAndQuitCountTheUnfoundAsMissedInTheLastGame) {
  for (const bool quit : {false, true}) {
    SCOPED_TRACE(quit ? "quit" : "time-out");
    NotebookGame game;
    // An entry from an earlier game, not on this stage's board.
    game.g.Notebook.entries["一一一一"] = entry(1, 0, 1, true);  // missed in an earlier game
    game.start(1);
    const std::vector<std::string> list = game.stage_list();
    // One idiom is found before the stage ends, so both kinds of counts are checked.
    const std::string found = game.find_one();
    ASSERT_NE(found, "");
    if (quit) {
      game.form.Cmd2_Click();  // its commentary's button ends the program, saving first
      ASSERT_TRUE(game.svc.ended());
    } else {
      // One second left and one clock tick make the stage time out.
      game.form.Time_left = 1;
      game.form.Timer2_Timer();
      ASSERT_EQ(game.form.Entry_flag, kNewGameNext);  // ranked, and a fresh board drawn
    }
    IdiomNotebook& n = game.g.Notebook;
    EXPECT_EQ(n.entries.size(), list.size() + 1);  // the fresh board after the end is not met
    for (const std::string& idiom : list)
      EXPECT_EQ(n.entries[idiom], idiom == found ? entry(1, 1, 0, false) : entry(1, 0, 1, true));
    // Ending this game clears the flag left by the earlier one.
    EXPECT_FALSE(n.entries["一一一一"].missed_last_game);
    // The quit path writes the notebook, and reading it back from Records_dir gives the same
    // entries.
    if (quit) EXPECT_EQ(Load_notebook(game.g.Records_dir), n);
  }
}

TEST(NotebookCounts, QuitSavesTheNotebookBesideTheRecordsAndNotWhenItWasNotKept) {
  NotebookGame game;
  // With the notebook not kept, quitting must still write the best games but no notebook file.
  game.g.Notebook_kept = false;
  game.start(1);
  game.form.Cmd2_Click();
  ASSERT_TRUE(game.svc.ended());
  EXPECT_TRUE(std::filesystem::exists(game.dir.path / kBestGamesFile));
  EXPECT_FALSE(std::filesystem::exists(game.dir.path / kNotebookFile));
}

TEST(NotebookDates, DaysBetweenDates) {
  // days_of counts days from 1970/01/01, which is day 0.
  EXPECT_EQ(days_of("1970/01/01"), 0);
  // November has 30 days, so 2026/11/13 to 2026/12/13 is 30.
  EXPECT_EQ(days_of("2026/12/13") - days_of("2026/11/13"), 30);
  // 2024 has a February 29, so the 28th to March 1 is two days.
  EXPECT_EQ(days_of("2024/03/01") - days_of("2024/02/28"), 2);  // a leap year
  // Each malformed text gives -1: empty, dashes, month 13, a one-digit day and trailing
  // characters.
  for (const char* bad : {"", "2026-12-13", "2026/13/01", "2026/12/1", "2026/12/13x"}) EXPECT_EQ(days_of(bad), -1) << bad;
  // Today's date as the notebook writes it reads back as a date, three days after three days ago.
  const std::time_t noon = 1797163200;  // 2026/12/13 12:00 UTC
  // 86400 seconds is one day, so the two written dates must be three days apart.
  EXPECT_EQ(days_of(notebook_date(noon)) - days_of(notebook_date(noon - 3 * 86400)), 3);
}

// Idioms drawn for stage 1 over many seeded stages, and how many of them were favoured.
double favoured_share(bool practice, const std::set<std::string>& favoured,
                      const std::map<std::string, NotebookEntry>& entries) {
  NotebookGame game;
  game.g.Notebook.entries = entries;
  game.g.Notebook.practice = practice;
  // Both calls reseed with 7, so practice on and off differ only in how the draw weighs idioms.
  game.svc.reseed(7);
  int drawn = 0, hits = 0;
  for (int stage = 0; stage < 300; ++stage) {
    // Each Hajime call draws a fresh stage 1, 300 in all.
    game.form.Hajime();
    for (const std::string& idiom : game.stage_list()) {
      ++drawn;
      hits += favoured.count(idiom) > 0;
    }
  }
  // The share of all drawn idioms that are favoured; drawn is never zero once a stage holds an
  // idiom.
  return static_cast<double>(hits) / drawn;
}

TEST(PracticeDraw, MissedAndLongUnmetIdiomsComeMoreOften) {
  struct Case {
    const char* name;
    NotebookEntry favoured, rest;
  };
  // First case: favoured idioms were always missed, the rest always found. Second: favoured idioms
  // were last met two months before kToday, the rest today.
  const std::vector<Case> cases{
      {"missed more often than found", {3, 0, 3, kToday, kToday, false}, {3, 3, 0, kToday, kToday, false}},
      {"not met for two months", {1, 1, 0, "2026/10/13", "2026/10/13", false}, {1, 1, 0, kToday, kToday, false}},
  };
  NotebookGame probe;
  // One Hajime fills Pool_start and Pool_size so the pool's idioms can be named.
  probe.form.Hajime();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::set<std::string> favoured;
    std::map<std::string, NotebookEntry> entries;
    for (int i = probe.form.Pool_start; i < probe.form.Pool_start + probe.form.Pool_size; ++i) {
      const std::string idiom = probe.g.words.idiom(i);
      // Every fourth pool index is favoured, so roughly a quarter of the pool.
      const bool fav = i % 4 == 0;
      if (fav) favoured.insert(idiom);
      entries[idiom] = fav ? c.favoured : c.rest;
    }
    const double off = favoured_share(false, favoured, entries);
    const double on = favoured_share(true, favoured, entries);
    // Without practice the notebook is ignored, so the favoured share stays near their quarter of
    // the pool.
    EXPECT_NEAR(off, 0.25, 0.05);
    // With practice, e.g. an off share of 0.25 needs an on share above 0.40.
    EXPECT_GT(on, 1.6 * off);
  }
}

TEST(PracticeDraw, OffDrawsExactlyThePlainDrawWhateverTheNotebookHolds) {
  for (const bool practice : {false, true}) {
    NotebookGame game;
    game.form.Hajime();
    const int start = game.form.Pool_start, size = game.form.Pool_size, count = game.form.Idiom_count;
    // Every idiom of the pool but the last weak: the practice draw leans towards them.
    for (int i = start; i < start + size - 1; ++i)
      game.g.Notebook.entries[game.g.words.idiom(i)] = entry(4, 0, 4, false);
    game.g.Notebook.practice = practice;
    // random_script supplies the random numbers in order: first the dora's, then one per idiom
    // drawn.
    game.svc.random_script.clear();
    game.svc.random_script.push_back(0.0);  // the dora: the first idiom
    std::vector<std::string> plain;
    for (int n = 0; n < count; ++n) {
      // Each r lies above 0.75 and consecutive ones differ by 1 / (4 count); e.g. with count 10, n
      // = 0 gives 0.9875 and n = 1 gives 0.9625.
      const double r = 1.0 - (n + 0.5) / (count * 4.0);  // distinct draws, high in the pool
      game.svc.random_script.push_back(r);
      // The idiom the plain draw is expected to take for r: start plus the floor of size × r.
      plain.push_back(game.g.words.idiom(start + static_cast<int>(size * r)));
    }
    for (int t = 0; t < 22; ++t) game.svc.random_script.push_back(0.0);  // no exchange moves
    game.form.Hajime();
    const std::vector<std::string> drawn = game.stage_list();
    // Practice weighting must move at least one pick away from the plain draw for the same
    // numbers.
    if (practice)
      EXPECT_NE(drawn, plain);
    else
      EXPECT_EQ(drawn, plain);
    // A script value of 0.0 for the dora makes it the first idiom drawn.
    EXPECT_EQ(game.form.Dora_word, drawn[0]);
  }
}

TEST(PracticeDraw, WeightsAndTheirCut) {
  const long today = days_of(kToday);
  const NotebookEntry even{2, 1, 1, kToday, kToday, false};
  const NotebookEntry weak{3, 0, 3, kToday, kToday, false};
  const NotebookEntry old{2, 1, 1, "2025/01/01", "2025/01/01", false};
  // An entry found as often as missed and met today weighs exactly 1.
  EXPECT_EQ(practice_weight(&even, today), 1.0);
  EXPECT_GT(practice_weight(&weak, today), practice_weight(&even, today));
  EXPECT_GT(practice_weight(&old, today), practice_weight(&even, today));
  // A null entry is an idiom never met, and it also outweighs an even entry.
  EXPECT_GT(practice_weight(nullptr, today), practice_weight(&even, today));
  struct Case {
    std::vector<double> weights;
    double r;
    int index;
  };
  // Reading r as a share of the total weight: for {1, 1}, 0.49 falls in the first half and 0.5
  // starts the second; zero weights are never chosen, as in {0, 3, 1} at 0.0 and {2, 0} at 0.9999;
  // with no weight in total, or none at all, the result is -1.
  for (const Case& c : std::vector<Case>{{{1, 1}, 0.49, 0},
                                         {{1, 1}, 0.5, 1},
                                         {{0, 3, 1}, 0.0, 1},
                                         {{0, 3, 1}, 0.8, 2},
                                         {{2, 0}, 0.9999, 0},
                                         {{0, 0}, 0.3, -1},
                                         {{}, 0.3, -1}})
    EXPECT_EQ(weighted_index(c.weights, c.r), c.index);
}

}  // namespace
}  // namespace nemoka::testing
