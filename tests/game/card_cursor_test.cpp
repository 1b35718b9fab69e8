// The keyboard's cursor over the cards of the four board shapes, and the free-card query
// that a screen reader hears for the card under it.
#include <algorithm>
#include <random>
#include <set>

#include "game/card_cursor.h"
#include "game_fixture.h"

namespace nemoka::testing {
namespace {

struct Cell {
  int layer, row, col;
};

// A stage's cards just after the reveal, every card shown.
struct Board {
  Game game{5};
  std::vector<CardSpot> spots;
  explicit Board(int stage) {
    game.start(stage);
    spots = card_spots(game.form);
  }
  int card(const Cell& c) const { return game.form.card_number(c.layer, c.row, c.col); }
  void hide(const Cell& c) { spots[static_cast<std::size_t>(card(c))].shown = false; }
};

// One stage of each board shape.
TEST(CardCursor, ArrowsLeadToTheNearestCardThatWay) {
  struct Case {
    int stage;
    Cell from;
    Arrow arrow;
    Cell to;
  };
  // A layer-2 card's centre lies half a card right of and below the layer-1 cards it covers:
  // its row lies between two rows of layer 1. Of two cards as near in a row, Up takes the right
  // one and Down the left one.
  const std::vector<Case> cases{
      // Stage 1: layer 1 six by six, layer 2 row 3 columns 1 to 4.
      {1, {1, 1, 1}, Arrow::Left, {1, 1, 1}},    // the board's edge: stays
      {1, {1, 1, 1}, Arrow::Up, {1, 1, 1}},
      {1, {1, 1, 1}, Arrow::Right, {1, 1, 2}},
      {1, {1, 1, 1}, Arrow::Down, {1, 2, 1}},
      {1, {1, 6, 6}, Arrow::Right, {1, 6, 6}},
      {1, {1, 6, 6}, Arrow::Down, {1, 6, 6}},
      {1, {2, 3, 1}, Arrow::Right, {2, 3, 2}},   // along the row of layer 2
      {1, {2, 3, 1}, Arrow::Left, {2, 3, 1}},    // the row's end: stays
      {1, {2, 3, 1}, Arrow::Up, {1, 4, 3}},      // down to the cards it covers
      {1, {2, 3, 1}, Arrow::Down, {1, 5, 2}},
      {1, {1, 4, 2}, Arrow::Right, {1, 4, 3}},
      {1, {1, 4, 2}, Arrow::Down, {2, 3, 1}},    // up onto layer 2, half a row down
      {1, {1, 4, 1}, Arrow::Down, {2, 3, 1}},    // the next row down is layer 2's
      {1, {1, 5, 6}, Arrow::Up, {2, 3, 4}},
      {1, {1, 3, 3}, Arrow::Down, {1, 4, 3}},
      // Stage 3: layer 1 seven by seven, layer 2 row 3 columns 2 to 4.
      {3, {2, 3, 4}, Arrow::Right, {2, 3, 4}},
      {3, {2, 3, 4}, Arrow::Left, {2, 3, 3}},
      {3, {2, 3, 2}, Arrow::Up, {1, 4, 4}},
      {3, {1, 7, 7}, Arrow::Down, {1, 7, 7}},
      {3, {1, 1, 7}, Arrow::Up, {1, 1, 7}},
      // Stage 5: layer 2 rows 3 and 5 (row 4 empty), columns 2 to 5.
      {5, {2, 3, 2}, Arrow::Down, {1, 5, 3}},
      {5, {1, 5, 3}, Arrow::Down, {1, 6, 3}},
      {5, {1, 6, 3}, Arrow::Down, {2, 5, 2}},
      {5, {2, 3, 5}, Arrow::Down, {1, 5, 6}},
      {5, {2, 5, 5}, Arrow::Right, {2, 5, 5}},
      {5, {1, 8, 8}, Arrow::Right, {1, 8, 8}},
      // Stage 7: layer 2 rows 2 to 5, columns 2 to 5; the layer-1 cards at rows 4 to 6,
      // columns 4 to 6 lie wholly under it and are passed over.
      {7, {2, 2, 2}, Arrow::Right, {2, 2, 3}},
      {7, {2, 2, 2}, Arrow::Down, {1, 4, 3}},
      {7, {1, 8, 1}, Arrow::Left, {1, 8, 1}},
      {7, {1, 8, 1}, Arrow::Down, {1, 8, 1}},
      {7, {1, 8, 8}, Arrow::Up, {1, 7, 8}},
      {7, {1, 5, 3}, Arrow::Right, {1, 5, 7}},
      {7, {1, 5, 7}, Arrow::Left, {1, 5, 3}},
      {7, {1, 3, 5}, Arrow::Down, {2, 2, 3}},
      {7, {1, 7, 5}, Arrow::Up, {2, 5, 4}},
      {7, {2, 3, 3}, Arrow::Down, {1, 5, 3}},  // the next row down is layer 1's, its edge
      // Stage 8 has the shape of stage 7.
      {8, {1, 4, 3}, Arrow::Right, {1, 4, 7}},
      {8, {1, 6, 7}, Arrow::Left, {1, 6, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "stage " << c.stage << " from " << c.from.layer << "/" << c.from.row
                                      << "/" << c.from.col << " arrow " << static_cast<int>(c.arrow));
    Board board(c.stage);
    EXPECT_EQ(card_toward(board.spots, board.card(c.from), c.arrow), board.card(c.to));
  }
}

// No arrow lands on a card wholly under the cards above it, nor does a screen reader's cursor
// start there; taking one of the cards above brings the cards it lay on back.
TEST(CardCursor, CardsWhollyUnderOthersAreReachedOnlyOnceUncovered) {
  for (int stage : {7, 8}) {
    SCOPED_TRACE(stage);
    Board board(stage);
    std::set<int> hidden;
    for (int r = 4; r <= 6; ++r)
      for (int c = 4; c <= 6; ++c) hidden.insert(board.card({1, r, c}));
    for (std::size_t i = 0; i < board.spots.size(); ++i) {
      const bool on_board = board.game.form.Pic2[i].visible;
      EXPECT_EQ(board.spots[i].shown, on_board && !hidden.count(static_cast<int>(i))) << "card " << i;
    }
    for (std::size_t i = 0; i < board.spots.size(); ++i) {
      if (!board.spots[i].shown) continue;
      for (Arrow arrow : {Arrow::Left, Arrow::Right, Arrow::Up, Arrow::Down})
        EXPECT_FALSE(hidden.count(card_toward(board.spots, static_cast<int>(i), arrow))) << "from card " << i;
    }

    // Taking the layer-2 card at row 4, column 4 uncovers a corner of each card it lay on.
    board.game.form.Pic2_MouseDown(board.card({2, 4, 4}), kLeftButton);
    const std::vector<CardSpot> after = card_spots(board.game.form);
    for (const Cell& freed : std::vector<Cell>{{1, 5, 5}, {1, 5, 6}, {1, 6, 5}, {1, 6, 6}})
      EXPECT_TRUE(after[static_cast<std::size_t>(board.card(freed))].shown);
    for (const Cell& still : std::vector<Cell>{{1, 4, 4}, {1, 4, 6}, {1, 6, 4}})
      EXPECT_FALSE(after[static_cast<std::size_t>(board.card(still))].shown);
    EXPECT_EQ(card_toward(after, board.card({1, 5, 3}), Arrow::Right), board.card({1, 5, 5}));
    // The cursor on a card that the give-back covers again goes to the nearest one that shows:
    // of the four cards over it, all as near, the lowest numbered.
    board.game.form.Pic1_MouseDown(kRightButton);
    const std::vector<CardSpot> back = card_spots(board.game.form);
    EXPECT_FALSE(back[static_cast<std::size_t>(board.card({1, 5, 5}))].shown);
    EXPECT_TRUE(back[static_cast<std::size_t>(board.card({2, 4, 4}))].shown);
    EXPECT_EQ(cursor_after_change(back, board.card({1, 5, 5})), board.card({2, 3, 3}));
  }
}

TEST(CardCursor, ArrowsPassOverTakenCards) {
  Board board(1);
  board.hide({1, 1, 2});
  EXPECT_EQ(card_toward(board.spots, board.card({1, 1, 1}), Arrow::Right), board.card({1, 1, 3}));
  // Down passes over the emptied row 2 of the first column.
  board.hide({1, 2, 1});
  EXPECT_EQ(card_toward(board.spots, board.card({1, 1, 1}), Arrow::Down), board.card({1, 2, 2}));
  // With the rest of the row gone, Right stays, though cards lie to the right in other rows.
  for (int c = 3; c <= 6; ++c) board.hide({1, 1, c});
  EXPECT_EQ(card_toward(board.spots, board.card({1, 1, 1}), Arrow::Right), board.card({1, 1, 1}));
}

TEST(CardCursor, StartsOnTheFirstLayer2CardAndFollowsItsCard) {
  const std::vector<std::pair<int, int>> first_layer2{{1, 45}, {3, 57}, {5, 74}, {7, 70}};
  for (const auto& [stage, card] : first_layer2) {
    SCOPED_TRACE(stage);
    Board board(stage);
    EXPECT_EQ(cursor_after_change(board.spots, -1), card);
  }

  Board board(1);
  const int upper = board.card({2, 3, 1});
  EXPECT_EQ(cursor_after_change(board.spots, upper), upper);  // a card that shows keeps it
  board.hide({2, 3, 1});
  // The four cards it lay on are equally near: the lowest number.
  EXPECT_EQ(cursor_after_change(board.spots, upper), board.card({1, 4, 2}));
  board.hide({1, 4, 2});
  board.hide({1, 4, 3});
  EXPECT_EQ(cursor_after_change(board.spots, upper), board.card({1, 5, 2}));
  // With layer 2 gone, from nowhere: the first card of layer 1.
  for (int c = 2; c <= 4; ++c) board.hide({2, 3, c});
  EXPECT_EQ(cursor_after_change(board.spots, -1), 1);
  for (CardSpot& spot : board.spots) spot.shown = false;
  EXPECT_EQ(cursor_after_change(board.spots, 1), -1);
  EXPECT_EQ(cursor_after_change(board.spots, -1), -1);
}

TEST(CardCursor, NoCardShowsWhileTheBoardIsHidden) {
  Game game;
  game.form.Cmd1_Click();  // the preview: the slots' cards are marked, the board is hidden
  ASSERT_TRUE(game.form.Pic2[1].visible);
  EXPECT_EQ(cursor_after_change(card_spots(game.form), -1), -1);
}

// Every shown card can be reached from every other by arrows, on every shape, with the board
// full and with cards taken here and there (a breadth-first walk over the four arrows).
TEST(CardCursor, EveryCardCanBeReachedFromEveryOther) {
  std::mt19937 random(11);
  for (int stage : {1, 3, 5, 7}) {
    for (int round = 0; round < 40; ++round) {
      SCOPED_TRACE(::testing::Message() << "stage " << stage << " round " << round);
      Board board(stage);
      for (CardSpot& spot : board.spots)
        if (round > 0 && spot.shown && static_cast<int>(random() % 3) < 1 + round % 2) spot.shown = false;
      std::vector<int> shown;
      for (std::size_t i = 0; i < board.spots.size(); ++i)
        if (board.spots[i].shown) shown.push_back(static_cast<int>(i));
      for (int from : shown) {
        std::set<int> reached{from};
        std::vector<int> queue{from};
        for (std::size_t k = 0; k < queue.size(); ++k)
          for (Arrow arrow : {Arrow::Left, Arrow::Right, Arrow::Up, Arrow::Down})
            if (const int next = card_toward(board.spots, queue[k], arrow); reached.insert(next).second)
              queue.push_back(next);
        ASSERT_EQ(reached.size(), shown.size()) << "from card " << from;
      }
    }
  }
}

// The free-card query agrees with the covering rule for every shown card, as cards are taken.
TEST(CardFree, AgreesWithTheCoveringRuleAsCardsAreTaken) {
  for (int stage : {1, 5, 7}) {
    SCOPED_TRACE(stage);
    Game game(9);
    game.start(stage);
    for (int round = 0; round < 3; ++round) {
      for (const CardCell& cell : game.shown_cards())
        EXPECT_EQ(game.form.card_free(cell.card), !game.covered(cell)) << "card " << cell.card;
      // Take the first layer-2 card still there, freeing cards beneath it.
      for (const CardCell& cell : game.shown_cards())
        if (cell.layer == 2) {
          game.form.Pic2_MouseDown(cell.card, kLeftButton);
          break;
        }
    }
  }
}

// Stage 1's cards: layer 1 from (30, 5), 60 pixels a card with no gap; layer 2's card (2, 3, 1)
// over the layer-1 cards (4, 2) to (5, 3), from (120, 215).
TEST(BoardHit, APressReachesThePictureElseTheHighestCardElseTheBoard) {
  using Part = BoardHit::Part;
  struct Case {
    const char* what;
    double x, y;
    bool picture_there, upper_card_taken;
    Part part;
    Cell card;
  };
  const std::vector<Case> cases{
      {"inside a card", 31, 6, false, false, Part::Card, {1, 1, 1}},
      {"a card's top left corner", 30, 5, false, false, Part::Card, {1, 1, 1}},
      {"just left of the first card", 29.5, 6, false, false, Part::Board, {}},
      {"the edge between two cards: the right one", 90, 6, false, false, Part::Card, {1, 1, 2}},
      {"just before that edge", 89.9, 6, false, false, Part::Card, {1, 1, 1}},
      {"on two stacked cards: the upper", 125, 220, false, false, Part::Card, {2, 3, 1}},
      {"beside the upper card, on the lower", 100, 200, false, false, Part::Card, {1, 4, 2}},
      {"the upper card taken: the lower", 125, 220, false, true, Part::Card, {1, 4, 2}},
      {"the picture over cards", 150, 250, true, false, Part::Picture, {}},
      {"beside the picture", 100, 190, true, false, Part::Card, {1, 4, 2}},
      {"past the last card", 580, 500, false, false, Part::Board, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Board board(1);
    Form1& form = board.game.form;
    form.Pic5.visible = c.picture_there;
    form.Pic5.left = 110;
    form.Pic5.top = 200;
    if (c.upper_card_taken) form.Pic2[static_cast<std::size_t>(board.card({2, 3, 1}))].visible = false;
    const BoardHit expected{c.part, c.part == Part::Card ? board.card(c.card) : -1};
    EXPECT_EQ(board_hit(form, c.x, c.y), expected);
  }
}

// The one press event: a card's handler, the board's, or nothing at all.
TEST(BoardHit, APressRunsTheHandlerOfWhatItReaches) {
  struct Case {
    const char* what;
    double x, y;
    int button;
    int next_taken;  // Taken_count afterwards: the place of the next pick, 2 before the press
  };
  const std::vector<Case> cases{
      {"left on a free card takes it", 31, 6, kLeftButton, 3},
      {"right on a card gives the attempt back", 31, 6, kRightButton, 1},
      {"right on the bare board gives it back", 580, 500, kRightButton, 1},
      {"left on the bare board does nothing", 580, 500, kLeftButton, 2},
      {"right on the picture does nothing", 150, 250, kRightButton, 2},
      {"another button does nothing", 31, 6, 8, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Board board(1);
    Form1& form = board.game.form;
    form.Pic5.visible = true;
    form.Pic5.left = 110;
    form.Pic5.top = 200;
    press_board(form, 100, 6, kLeftButton);  // takes card (1, 1, 2)
    ASSERT_EQ(form.Taken_count, 2);
    press_board(form, c.x, c.y, c.button);
    EXPECT_EQ(form.Taken_count, c.next_taken);
  }
}

}  // namespace
}  // namespace nemoka::testing
