#include "game/card_cursor.h"

#include <cmath>
#include <tuple>

#include "game/form1.h"

namespace nemoka {

namespace {

bool valid(std::span<const CardSpot> cards, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < cards.size();
}

}  // namespace

std::vector<CardSpot> card_spots(const Form1& form) {
  std::vector<CardSpot> spots(form.Pic2.size());
  for (std::size_t i = 0; i < spots.size(); ++i) {
    const Surface& card = form.Pic2[i];
    spots[i] = {card.left + card.width / 2, card.top + card.height / 2,
                form.card_place(static_cast<int>(i)).layer,
                form.Pic1.visible && card.visible};
  }
  return spots;
}

int card_toward(std::span<const CardSpot> cards, int from, Arrow arrow) {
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
    if (ahead <= 0 || (along_row && side != 0)) continue;
    const std::tuple<double, double, bool, int> key{ahead, std::abs(side), side < 0, static_cast<int>(i)};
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

}  // namespace nemoka
