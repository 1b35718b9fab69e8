#pragma once
// The board Pic1 with its 101 cards Pic2 and the wandering picture Pic5, all painted on the
// one surface: the picture moves ten times a second, and moving it then repaints one widget
// instead of a stack of overlapping ones.
#include <QPixmap>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "game/card_cursor.h"
#include "game/screen_model.h"
#include "ui/accessibility.h"
#include "ui/printed_lines.h"

namespace nemoka::ui {

// The mouse button as the press handlers number it (1 left, 2 right, 4 middle; 0 other).
int button_code(Qt::MouseButton button);

class BoardWidget : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kCards = 101;

  BoardWidget(const QString& app_dir, QWidget* parent);

  // Copies the board's print list (when it changed).
  void show_print(const Surface& board);
  // Copies a card's place, visibility and print list (what changed of them).
  void show_card(int index, const Surface& card);
  // Copies the wandering picture's place and visibility.
  void show_sprite(const Control& sprite);

  bool card_visible(int index) const { return card_at_index(index).visible; }
  // On the board and not wholly under other cards, once the window has copied the cards:
  // what the cursor may land on and a screen reader may read.
  bool card_showing(int index) const;
  QRect card_rect(int index) const { return card_at_index(index).rect; }  // in board pixels
  QString card_text(int index) const { return card_at_index(index).text; }
  bool sprite_visible() const { return sprite_visible_; }
  QRect sprite_rect() const { return sprite_rect_; }

  // The keyboard's cursor: the card it is on, -1 while no card shows. Its ring is drawn only
  // once an arrow key has been pressed in this run, and only while the board has the focus.
  int cursor() const { return cursor_; }
  bool cursor_ring_shown() const { return ring_; }
  // How a card describes itself to a screen reader (its layer, whether it can be taken), read
  // from the game.
  void set_card_describer(std::function<QString(int)> describe) { describe_ = std::move(describe); }
  // What a press at a point in board pixels reaches, read from the game: a mouse press on a
  // card sends cardPressed, on the bare board boardPressed, on the wandering picture nothing.
  void set_hit_test(std::function<BoardHit(QPointF)> hit) { hit_ = std::move(hit); }
  // Where the cards are now, once the window has copied them: the cursor follows its card,
  // and the board takes the focus when a stage's cards appear. True when the card under the
  // cursor reads otherwise than when the cursor last came to it or was last copied: it is
  // another card, or the same described anew.
  bool follow_cards(std::vector<CardSpot> spots);
  // A cursor that follow_cards moved or found described anew is not told to a screen reader
  // at once: the window either names it at the end of its news (cursor_said) or tells it as the
  // focus when there is no news (tell_cursor). Until then the board has no focused card for a
  // tool, so that a card is never read before the news that brought it.
  bool cursor_owed() const { return owed_ != Owed::None; }
  void tell_cursor();
  void cursor_said() { owed_ = Owed::None; }

  QString printed_text() const;
  std::vector<PrintedLine> lines() const;  // what is printed, line by line, in board pixels

 signals:
  void cardPressed(int index, int button);
  void boardPressed(int button);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  // Arrows move the cursor; Enter and Space press its card as the left button does,
  // Backspace as the right button does.
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  struct Card {
    QRect rect{0, 0, 60, 60};
    bool visible = false;
    std::vector<PrintItem> printed;
    QString text;
    std::uint64_t revision = ~0ull;
    QPixmap picture;  // the face with its kanji; made when first drawn
  };
  const Card& card_at_index(int index) const { return cards_[static_cast<std::size_t>(index)]; }
  const QPixmap& card_picture(Card& card);
  const QPixmap& sprite_picture();
  QRect sprite_placed() const;  // where the picture stands inside the sprite's place
  void ensure_printed_area();
  void move_cursor(int index, bool tell = true);
  // Tells a listening tool that a piece changed, while the board shows and showed at the
  // last copy: when the board appears or goes, its own event stands for all its pieces, so a
  // stage's deal is one event instead of a hundred that a screen reader would drop.
  void tell_piece(int index, PieceChange change);
  QRect ring_rect() const;  // the ring's place around the cursor's card; null when not drawn

  QPixmap card_face_;
  std::array<Card, kCards> cards_{};

  QPixmap sprite_source_;
  QPixmap sprite_scaled_;  // the picture at the control's size
  QSize sprite_scaled_for_;
  QRect sprite_rect_{0, 0, 85, 120};
  bool sprite_visible_ = false;

  std::vector<CardSpot> spots_;
  bool shown_at_last_copy_ = false;
  int cursor_ = -1;
  std::function<QString(int)> describe_;
  std::function<BoardHit(QPointF)> hit_;
  QString cursor_described_;  // what the cursor's card said of itself when last told
  enum class Owed { None, Focus, Described };
  Owed owed_ = Owed::None;  // what a screen reader has not been told of the cursor yet
  bool ring_ = false;

  std::vector<PrintItem> printed_;
  std::uint64_t revision_ = ~0ull;
  QRect printed_area_;  // where print lies, with room; null until worked out again
  QPixmap cache_;       // that part of the board, redrawn when the print list changes
};

}  // namespace nemoka::ui
