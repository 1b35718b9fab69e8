// Stage set-up, the numbering of the cards, dealing, and the free-card rule.
#include <algorithm>
#include <set>

#include "game_fixture.h"

namespace nemoka::testing {
namespace {

// Builds the inclusive set from..to, so range(45, 48) holds four numbers; it is empty when from
// exceeds to.
std::set<int> range(int from, int to) {
  std::set<int> s;
  for (int i = from; i <= to; ++i) s.insert(i);
  return s;
}

// Collects every card number in 0..100 whose picture is visible, so form.Pic2 must hold at least
// 101 surfaces.
std::set<int> shown_card_numbers(const Form1& form) {
  std::set<int> s;
  for (int i = 0; i <= 100; ++i)
    if (form.Pic2[i].visible) s.insert(i);
  return s;
}

TEST(StageSetUp, EachStageShowsExactlyItsCards) {
  struct Case {
    int stage;
    std::set<int> layer2;
  };
  // Layer-2 card numbers per stage: stages 1 and 2 have four cards, stages 3 and 4 have three,
  // stages 5 and 6 have two rows of four, and stages 7 and 8 have the sixteen cards 70 to 85.
  const std::vector<Case> cases{
      {1, range(45, 48)}, {2, range(45, 48)}, {3, range(57, 59)}, {4, range(57, 59)},
      {5, [] { auto s = range(74, 77); auto t = range(82, 85); s.insert(t.begin(), t.end()); return s; }()},
      {6, [] { auto s = range(74, 77); auto t = range(82, 85); s.insert(t.begin(), t.end()); return s; }()},
      {7, range(70, 85)}, {8, range(70, 85)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    Game game(7);
    game.start(c.stage);
    // Layer 1 is numbered 1..n*n; for a six by six layer the expected set is 1..36 plus that
    // stage's layer-2 numbers.
    const int n = stage_shape(c.stage).layer1_size;
    std::set<int> expected = range(1, n * n);
    expected.insert(c.layer2.begin(), c.layer2.end());
    EXPECT_EQ(shown_card_numbers(game.form), expected);
    // Every shown card carries a dealt character, and each card sits at its place in pixels.
    for (const CardCell& cell : game.shown_cards()) {
      const Surface& card = game.form.Pic2[cell.card];
      ASSERT_EQ(card.printed.size(), 1u);
      EXPECT_EQ(card.printed[0].text, game.form.Board[cell.layer][cell.row][cell.col]);
      // Worked numbers: layer 1 column 1 gives left 60 - 30 = 30 and top 5; layer-2 card (2, 3, 1)
      // gives left 60 + 90 - 30 = 120 and top 120 + 90 + 5 = 215, half a card right of and below
      // the cards it sits over.
      EXPECT_EQ(card.left, 60 * cell.col + 90 * (cell.layer - 1) - 30);
      EXPECT_EQ(card.top, 60 * (cell.row - 1) + 90 * (cell.layer - 1) + 5);
    }
    // Every slot of all three layers, including rows and columns outside the stage's shape, must
    // have had its "-1" replaced by the time start returns.
    for (int l = 1; l <= 3; ++l)
      for (int r = 0; r <= 9; ++r)
        for (int col = 0; col <= 9; ++col) EXPECT_NE(game.form.Board[l][r][col], "-1");
  }
}

TEST(StageSetUp, PressOnEachCardFindsItsCell) {
  for (int stage = 1; stage <= 8; ++stage) {
    SCOPED_TRACE(stage);
    Game game(3);
    game.start(stage);
    for (const CardCell& cell : game.shown_cards()) {
      // The left press must set all four Pick fields to the pressed card's cell, and Pick_free
      // must be 1 only when no layer-2 card covers it.
      game.form.Pic2_MouseDown(cell.card, kLeftButton);
      EXPECT_EQ(game.form.Pick_layer, cell.layer);
      EXPECT_EQ(game.form.Pick_row, cell.row);
      EXPECT_EQ(game.form.Pick_col, cell.col);
      EXPECT_EQ(game.form.Pick_card, cell.card);
      EXPECT_EQ(game.form.Pick_free, game.covered(cell) ? 0 : 1);
      // Without the give-back, the next left press would count as a second pick, and the Pick
      // fields would no longer describe a lone card.
      game.form.Pic1_MouseDown(kRightButton);  // give the pick back for the next card
    }
  }
}

TEST(StageSetUp, SpecificCardPlaces) {
  struct Case {
    int stage, card, layer, row, col;
  };
  for (const Case& c : std::vector<Case>{{1, 8, 1, 2, 2}, {1, 45, 2, 3, 1}, {3, 57, 2, 3, 2},
                                         {5, 82, 2, 5, 2}, {5, 85, 2, 5, 5}}) {
    Game game;
    game.start(c.stage);
    game.form.Pic2_MouseDown(c.card, kLeftButton);
    EXPECT_EQ(game.form.Pick_layer, c.layer) << c.card;
    EXPECT_EQ(game.form.Pick_row, c.row) << c.card;
    EXPECT_EQ(game.form.Pick_col, c.col) << c.card;
  }
}

// The numbering and its inverse agree: every card of the stage is found at its place, every
// number the inverse gives a place to is that place's number, and 0 and the numbers past the
// stage's cards (but the unused layer 3's 86 to 89) name no place.
TEST(CardNumbering, RoundTripsInEachStage) {
  for (int stage = 1; stage <= 8; ++stage) {
    SCOPED_TRACE(stage);
    Game game;
    game.start(stage);
    const Form1& f = game.form;
    int last_card = 0;
    for (const CardCell& cell : game.shown_cards()) {
      EXPECT_EQ(f.card_place(cell.card), (CardPlace{cell.layer, cell.row, cell.col}));
      // The highest shown number marks where the stage's numbering ends; in stage 1 that is 48.
      last_card = std::max(last_card, cell.card);
    }
    for (int n = 0; n <= 100; ++n) {
      const CardPlace place = f.card_place(n);
      if (place.layer != 0) {
        EXPECT_EQ(f.card_number(place.layer, place.row, place.col), n);
      }
      // In stage 1, with last_card 48, numbers 49 to 85 and 90 to 100 map to layer 0, and 86 to 89
      // map to layer 3, row 1, columns 1 to 4.
      const bool layer3 = n >= 86 && n <= 89;
      EXPECT_EQ(place.layer == 0, n == 0 || (n > last_card && !layer3)) << n;
      if (layer3) {
        EXPECT_EQ(place, (CardPlace{3, 1, n - 85}));
      }
    }
  }
}

// Where each character of the stage's idioms went: with every kanji different, a face names
// its idiom k and its position j.
struct Dealt {
  int layer, row, col;
};

TEST(Dealing, LayerTwoGetsTheRightCharactersAndRestrictedOnesAvoidTheRegionBelow) {
  struct Rule {
    int stage;
    int restricted_last;   // idioms 1..this begin on layer 2
    int col_first, col_last, row_first, row_last;  // the layer-1 region under layer 2
  };
  // For example, in stage 1 the restricted idioms 1 to 4 must keep their other characters out of
  // layer-1 columns 2 to 6, rows 4 to 5.
  const std::vector<Rule> rules{{1, 4, 2, 6, 4, 5}, {2, 4, 2, 6, 4, 5}, {3, 3, 3, 6, 4, 5},
                                {4, 3, 3, 6, 4, 5}, {5, 8, 3, 7, 4, 7}, {6, 8, 3, 7, 4, 7},
                                {7, 13, 3, 7, 3, 7}, {8, 13, 3, 7, 3, 7}};
  for (const Rule& rule : rules)
    for (unsigned seed = 1; seed <= 25; ++seed) {
      SCOPED_TRACE(::testing::Message() << "stage " << rule.stage << " seed " << seed);
      Game game(seed, distinct_face_words());
      game.start(rule.stage);
      const Form1& f = game.form;
      std::map<std::string, Dealt> where;
      for (const CardCell& cell : game.shown_cards())
        where[f.Board[cell.layer][cell.row][cell.col]] = {cell.layer, cell.row, cell.col};
      // Because every face is distinct, the map loses no entry only if each dealt idiom
      // contributes exactly four shown cards.
      ASSERT_EQ(static_cast<int>(where.size()), 4 * f.Idiom_count);
      for (int k = 1; k <= f.Idiom_count; ++k)
        for (int j = 1; j <= 4; ++j) {
          const std::string face = utf8_char_at(f.Questions[k], static_cast<std::size_t>(j));
          ASSERT_TRUE(where.count(face)) << face;
          const Dealt d = where[face];
          // Stage 1 places four first characters on layer 2, filling cards 45 to 48; stage 7
          // places thirteen first characters plus the second characters of idioms 1 to 3, which
          // makes 16 and fills cards 70 to 85.
          const bool on_layer2 = k <= rule.restricted_last &&
                                 (j == 1 || (rule.stage >= 7 && k <= 3 && j == 2));
          EXPECT_EQ(d.layer, on_layer2 ? 2 : 1) << "idiom " << k << " char " << j;
          // The remaining characters of a restricted idiom must lie outside the layer-1 region
          // under layer 2.
          if (!on_layer2 && k <= rule.restricted_last) {
            const bool in_region = d.col >= rule.col_first && d.col <= rule.col_last &&
                                   d.row >= rule.row_first && d.row <= rule.row_last;
            EXPECT_FALSE(in_region) << "idiom " << k << " char " << j;
          }
        }
      // In stages 1 and 2, idiom k's first character lies at layer 2, row 3, column k.
      if (rule.stage <= 2) {
        for (int k = 1; k <= 4; ++k)
          EXPECT_EQ(f.Board[2][3][k], utf8_char_at(f.Questions[k], 1));
      }
      if (rule.stage >= 7) {
        // Idioms 4..13 begin on the slots left free, by columns and within a column by rows.
        std::vector<std::string> order;
        // The scan covers columns 2 to 5 and rows 2 to 5, 16 slots in all; removing the six
        // characters of idioms 1 to 3 leaves the ten first characters of idioms 4 to 13.
        for (int c = 2; c <= 5; ++c)
          for (int r = 2; r <= 5; ++r) {
            const std::string& face = f.Board[2][r][c];
            bool of_first_three = false;
            for (int k = 1; k <= 3; ++k)
              for (int j = 1; j <= 2; ++j)
                of_first_three |= face == utf8_char_at(f.Questions[k], static_cast<std::size_t>(j));
            if (!of_first_three) order.push_back(face);
          }
        ASSERT_EQ(order.size(), 10u);
        for (int k = 4; k <= 13; ++k)
          EXPECT_EQ(order[static_cast<std::size_t>(k - 4)], utf8_char_at(f.Questions[k], 1));
      }
    }
}

TEST(Dealing, IdiomsComeFromTheStagePoolOnceEachAndTheDoraIsOneOfThem) {
  for (int stage = 1; stage <= 8; ++stage)
    for (unsigned seed = 1; seed <= 20; ++seed) {
      // 260 distinct words give every stage's pool a word at each index it may draw.
      Game game(seed, distinct_face_words(260));
      game.start(stage);
      const Form1& f = game.form;
      const int first = f.Pool_start;
      const int last = f.Pool_start + f.Pool_size - 1;
      std::set<std::string> seen;
      bool dora_dealt = false;
      for (int k = 1; k <= f.Idiom_count; ++k) {
        auto it = std::find(game.g.words.Idiom_list.begin(), game.g.words.Idiom_list.end(),
                            f.Questions[k]);
        // A word missing from Idiom_list gives index == size, which fails the upper bound below;
        // index 0 is excluded by the lower bound.
        const int index = static_cast<int>(it - game.g.words.Idiom_list.begin());
        EXPECT_GE(index, std::max(first, 1)) << stage;
        EXPECT_LE(index, last) << stage;
        EXPECT_TRUE(seen.insert(f.Questions[k]).second) << "drawn twice in stage " << stage;
        dora_dealt |= f.Questions[k] == f.Dora_word;
      }
      EXPECT_TRUE(dora_dealt);
      // Dora_no is an index into Questions, so it must lie in 1..Idiom_count.
      EXPECT_EQ(f.Dora_word, f.Questions[f.Dora_no]);
    }
}

TEST(Dealing, EveryDealtStageCanBeCleared) {
  int cleared = 0;
  for (int stage = 1; stage <= 8; ++stage)
    for (unsigned seed = 1; seed <= 40; ++seed) {
      Game game(seed);
      game.start(stage);
      EXPECT_TRUE(game.solve_stage()) << "stage " << stage << " seed " << seed;
      // A stage counts as cleared only when solving moves Stage_no to exactly the next stage.
      cleared += game.form.Stage_no == stage + 1;
    }
  EXPECT_EQ(cleared, 8 * 40);
}

TEST(Dealing, AStuckRandomSourceCannotHangTheDealing) {
  Game game(1);
  // Every random draw yields 0.0, so each deal attempt picks the same cell; dealing must still
  // finish rather than retry forever.
  game.svc.random_script.assign(200000, 0.0);  // always the first cell
  game.start(1);
  EXPECT_EQ(game.form.Timer1.Interval, 0);  // the board was revealed
  for (int r = 1; r <= 6; ++r)
    for (int c = 1; c <= 6; ++c) EXPECT_NE(game.form.Board[1][r][c], "-1");
}

// Stage 1 with its four layer-2 cards on row 3, columns 1 to 4.
TEST(FreeCards, LayerTwoCardsCoverTheCardsBelowAndRightOfThem) {
  Game game;
  game.start(1);
  Form1& f = game.form;
  // Check reads only the three Pick fields and writes Pick_free, so any cell can be probed without
  // a press.
  auto free_at = [&](int layer, int row, int col) {
    f.Pick_layer = layer;
    f.Pick_row = row;
    f.Pick_col = col;
    f.Check();
    return f.Pick_free;
  };
  struct Case {
    int layer, row, col, free;
  };
  // Layer-2 card (2, 3, c) covers layer-1 rows 4 to 5, columns c+1 to c+2: (1, 4, 2) lies under
  // column 1 and (1, 5, 6) under column 4. Row 3, column 1, column 7 and row 6 are clear, and
  // layer-2 cards are never covered.
  for (const Case& c : std::vector<Case>{{1, 4, 2, 0}, {1, 5, 6, 0}, {1, 4, 1, 1}, {1, 1, 5, 1},
                                         {1, 3, 3, 1}, {1, 6, 4, 1}, {1, 4, 7, 1},
                                         {2, 3, 1, 1}, {2, 3, 4, 1}})
    EXPECT_EQ(free_at(c.layer, c.row, c.col), c.free) << c.layer << "," << c.row << "," << c.col;

  // Taking the layer-2 card at column 1 frees column 2 below it; column 3 stays covered.
  game.form.Pic2_MouseDown(f.card_number(2, 3, 1), kLeftButton);
  // Column 2 was under only the taken card, but column 3 is still under (2, 3, 2).
  EXPECT_EQ(free_at(1, 4, 2), 1);
  EXPECT_EQ(free_at(1, 5, 2), 1);
  EXPECT_EQ(free_at(1, 4, 3), 0);
}

}  // namespace
}  // namespace nemoka::testing
