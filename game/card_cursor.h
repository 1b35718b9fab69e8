#pragma once
// The keyboard's cursor over the cards: which card an arrow key leads to, and where the cursor
// goes when its card leaves the board. Pure geometry on the cards' centres, over both layers,
// so that the window only maps keys to it and draws it.
#include <span>
#include <vector>

namespace nemoka {

class Form1;

// A card as the cursor sees it: its centre in board pixels, its layer, and whether it shows:
// whether it is on the board and some part of it can be seen, and so pressed. A card that lies
// wholly under cards above it (stages 7 and 8 have nine) does not show until one of them is
// taken: the cursor skips it and a screen reader never reads it, as a mouse cannot press it.
struct CardSpot {
  double x = 0, y = 0;
  int layer = 0;
  bool shown = false;
};

enum class Arrow { Left, Right, Up, Down };

// The cards 0..100 by number, from the main window's model; none shows while the board is hidden.
// A card with a higher number lies above one with a lower number, as the board draws them.
std::vector<CardSpot> card_spots(const Form1& form);

// The card an arrow leads to from card `from`, `from` itself when there is none (the cursor
// stays at the edge). Left and Right go to the nearest shown card along the same row; Up and
// Down to the nearest row above or below, on its card nearest across (of two as near, the one
// clockwise of the arrow: Up the right one, Down the left one). A layer-2 row lies half a card
// below a layer-1 row and is a row of its own. Rows rather than the nearest card at any angle:
// so every card can be reached, as a far card could otherwise always have a nearer one in front of it.
int card_toward(std::span<const CardSpot> cards, int from, Arrow arrow);

// Where the cursor belongs once the cards have changed, given where it was (-1: nowhere).
// It stays on a card that still shows; from a card that went, it moves to the shown card
// nearest to it; from nowhere, to the first shown card of the top layer. -1 when no card shows.
int cursor_after_change(std::span<const CardSpot> cards, int at);

// What a press at a point of the board (in board pixels) reaches. The wandering picture lies
// over everything and swallows presses; under it, the shown card of the highest number whose
// square holds the point; else the bare board. A card's square holds its left and top edges
// but not its right and bottom ones, so of two cards side by side only one is hit.
struct BoardHit {
  enum class Part { Board, Card, Picture };
  Part part = Part::Board;
  int card = -1;  // the card's number when part is Card

  bool operator==(const BoardHit&) const = default;
};
BoardHit board_hit(const Form1& form, double x, double y);

// A press of a mouse button (kLeftButton, kRightButton, kMiddleButton; any other does nothing)
// at a point of the board: the card's or the board's press handler, or nothing on the picture.
void press_board(Form1& form, double x, double y, int button);

}  // namespace nemoka
