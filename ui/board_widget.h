#pragma once
// The board Pic1 with its 101 cards Pic2 and the wandering picture Pic5.
#include <QPixmap>
#include <QWidget>
#include <array>
#include <cstdint>
#include <vector>

#include "game/screen_model.h"
#include "ui/printed_lines.h"

namespace nemoka::ui {

// The mouse button as the press handlers number it (1 left, 2 right, 4 middle; 0 other).
int button_code(Qt::MouseButton button);

// One card: the white card picture with what was printed on it.
class CardWidget : public QWidget {
  Q_OBJECT
 public:
  CardWidget(int index, const QPixmap* face, QWidget* parent);
  int index() const { return index_; }
  void show_print(const Surface& card);
  QString face_text() const { return face_text_; }

 signals:
  void pressed(int index, int button);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  int index_;
  const QPixmap* face_;
  std::vector<PrintItem> printed_;
  QString face_text_;
  std::uint64_t revision_ = ~0ull;
  QPixmap cache_;
};

// The wandering picture: it lies over the cards and swallows presses.
class SpriteWidget : public QWidget {
  Q_OBJECT
 public:
  SpriteWidget(QPixmap picture, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QPixmap picture_;
  QPixmap scaled_;  // the picture at the control's size
  QSize scaled_for_;
};

class BoardWidget : public QWidget {
  Q_OBJECT
 public:
  BoardWidget(const QString& app_dir, QWidget* parent);

  // Copies the board's print list (when it changed).
  void show_print(const Surface& board);
  CardWidget* card(int index) const { return cards_[static_cast<std::size_t>(index)]; }
  SpriteWidget* sprite() const { return sprite_; }
  QString printed_text() const;
  std::vector<PrintedLine> lines() const;  // what is printed, line by line, in board pixels

 signals:
  void cardPressed(int index, int button);
  void boardPressed(int button);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QPixmap card_face_;
  std::array<CardWidget*, 101> cards_{};
  SpriteWidget* sprite_ = nullptr;
  std::vector<PrintItem> printed_;
  std::uint64_t revision_ = ~0ull;
  QRect printed_area_;  // where print lies, with room; null until worked out again
  QPixmap cache_;       // that part of the board, redrawn when the print list changes
};

}  // namespace nemoka::ui
