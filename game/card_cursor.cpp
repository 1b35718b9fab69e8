/*
 * Turns the main window's cards into centre points with a shown flag, and answers the cursor's
 * questions on those points alone: which card an arrow leads to, and where the cursor lands after
 * the board changes. A card shows only when the board and the card are visible and some piece of
 * it lies outside every visible card with a higher number. Mouse presses take a separate path:
 * board_hit finds the visible control under a point and press_board hands it to the window's
 * handlers.
 */
#include "game/card_cursor.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "game/form1.h"

namespace nemoka {

namespace {

// Rejects negative numbers such as the cursor's -1 as well as any past the end.
bool valid(std::span<const CardSpot> cards, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < cards.size();
}

struct Box {
  double left, top, right, bottom;
  // Strict comparisons leave the edges outside; only the middles of pieces are tested, and these
  // never lie on a cut edge.
  bool contains(double x, double y) const { return x > left && x < right && y > top && y < bottom; }
};

Box box_of(const Surface& card) { return {card.left, card.top, card.left + card.width, card.top + card.height}; }

// Whether every point of card n lies under the shown cards above it. The card is cut along the
// edges of those that overlap it, and each piece is looked at in its middle.
bool wholly_covered(const Form1& form, std::size_t n) {
  const Box card = box_of(form.Pic2[n]);
  std::vector<Box> above;
  std::vector<double> xs{card.left, card.right}, ys{card.top, card.bottom};
  for (std::size_t i = n + 1; i < form.Pic2.size(); ++i) {
    if (!form.Pic2[i].visible) continue;
    const Box over = box_of(form.Pic2[i]);
    // A card that only touches this one along an edge does not overlap it and adds no cuts.
    if (over.right <= card.left || over.left >= card.right || over.bottom <= card.top || over.top >= card.bottom)
      continue;
    above.push_back(over);
    for (double x : {over.left, over.right})
      if (x > card.left && x < card.right) xs.push_back(x);
    for (double y : {over.top, over.bottom})
      if (y > card.top && y < card.bottom) ys.push_back(y);
  }
  // With nothing above it, the card shows.
  if (above.empty()) return false;
  std::sort(xs.begin(), xs.end());
  std::sort(ys.begin(), ys.end());
  for (std::size_t i = 0; i + 1 < xs.size(); ++i)
    for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
      const double x = (xs[i] + xs[i + 1]) / 2, y = (ys[j] + ys[j + 1]) / 2;
      // Equal neighbouring cuts give an empty piece, which is skipped. For example, a card
      // spanning x 0..10 under boxes spanning 0..6 and 4..10 is cut at 0, 4, 6 and 10, and its
      // middles 2, 5 and 8 each lie in some box.
      if (xs[i] == xs[i + 1] || ys[j] == ys[j + 1]) continue;
      if (std::none_of(above.begin(), above.end(), [&](const Box& b) { return b.contains(x, y); })) return false;
    }
  return true;
}

}  // namespace

std::vector<CardSpot> card_spots(const Form1& form) {
  std::vector<CardSpot> spots(form.Pic2.size());
  for (std::size_t i = 0; i < spots.size(); ++i) {
    const Surface& card = form.Pic2[i];
    spots[i] = {card.left + card.width / 2, card.top + card.height / 2,
                form.card_place(static_cast<int>(i)).layer,
                form.Pic1.visible && card.visible && !wholly_covered(form, i)};
  }
  return spots;
}

int card_toward(std::span<const CardSpot> cards, int from, Arrow arrow) {
  // A start that names no card is handed back unchanged.
  if (!valid(cards, from)) return from;
  const CardSpot& here = cards[static_cast<std::size_t>(from)];
  const bool along_row = arrow == Arrow::Left || arrow == Arrow::Right;
  int best = from;
  // Compared as (distance ahead, sideways offset, side, number).
  std::tuple<double, double, bool, int> best_key;
  for (std::size_t i = 0; i < cards.size(); ++i) {
    const CardSpot& card = cards[i];
    if (!card.shown || static_cast<int>(i) == from) continue;
    const double dx = card.x - here.x, dy = card.y - here.y;
    const double ahead = arrow == Arrow::Right ? dx : arrow == Arrow::Left ? -dx : arrow == Arrow::Down ? dy : -dy;
    // Positive on the arrow's clockwise side (y grows downwards).
    const double side = arrow == Arrow::Right ? dy : arrow == Arrow::Left ? -dy : arrow == Arrow::Down ? -dx : dx;
    // Left and Right take only cards at exactly the same y; Up and Down take any card ahead.
    if (ahead <= 0 || (along_row && side != 0)) continue;
    // The smallest key wins. Up from (100,100): the cards at (80,50) and (120,50) tie on 50 ahead
    // and 20 across. Their side is -20 and 20, so side < 0 is false only for (120,50), the right
    // one, which is picked.
    const std::tuple<double, double, bool, int> key{ahead, std::abs(side), side < 0, static_cast<int>(i)};
    // As long as best equals from, nothing has been kept yet, so the unset best_key is never
    // compared.
    if (best == from || key < best_key) {
      best = static_cast<int>(i);
      best_key = key;
    }
  }
  return best;
}

int cursor_after_change(std::span<const CardSpot> cards, int at) {
  if (valid(cards, at) && cards[static_cast<std::size_t>(at)].shown) return at;
  int best = -1;
  std::tuple<double, int> best_key;  // from a card that went: (distance, number)
  int top_layer = 0;                 // from nowhere: the highest layer, its lowest number
  for (std::size_t i = 0; i < cards.size(); ++i) {
    const CardSpot& card = cards[i];
    if (!card.shown) continue;
    // From a card that went, the nearest card by straight distance is taken, and ties go to the
    // lower number.
    if (valid(cards, at)) {
      const CardSpot& was = cards[static_cast<std::size_t>(at)];
      const std::tuple<double, int> key{std::hypot(card.x - was.x, card.y - was.y), static_cast<int>(i)};
      if (best < 0 || key < best_key) {
        best = static_cast<int>(i);
        best_key = key;
      }
    } else if (best < 0 || card.layer > top_layer) {
      best = static_cast<int>(i);
      top_layer = card.layer;
    }
  }
  return best;
}

BoardHit board_hit(const Form1& form, double x, double y) {
  const auto holds = [x, y](const Control& c) {
    return c.visible && x >= c.left && x < c.left + c.width && y >= c.top && y < c.top + c.height;
  };
  // The picture is tested first, so a press on it never reaches a card below.
  if (holds(form.Pic5)) return {BoardHit::Part::Picture};
  // Counting down makes the highest number under the point win.
  for (std::size_t i = form.Pic2.size(); i-- > 0;)
    if (holds(form.Pic2[i])) return {BoardHit::Part::Card, static_cast<int>(i)};
  return {};
}

void press_board(Form1& form, double x, double y, int button) {
  if (button != kLeftButton && button != kRightButton && button != kMiddleButton) return;
  const BoardHit hit = board_hit(form, x, y);
  // A Picture hit matches neither branch and is dropped.
  if (hit.part == BoardHit::Part::Card) form.Pic2_MouseDown(hit.card, button);
  else if (hit.part == BoardHit::Part::Board) form.Pic1_MouseDown(button);
}

}  // namespace nemoka
