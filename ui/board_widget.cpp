#include "ui/board_widget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <optional>
#include <utility>
#include <vector>

#include "ui/accessibility.h"
#include "ui/data_files.h"
#include "ui/design.h"
#include "ui/print_list.h"
#include "view/looks.h"

namespace nemoka::ui {

namespace {
using view::kBoardFont;
using view::kCardFont;
using view::kCardSize;
constexpr int kRingDark = view::kRingDarkWidth;
constexpr int kRingLight = view::kRingLightWidth;
const QColor kRingDarkColour = qcolour(view::kRingDark);
const QColor kRingLightColour = qcolour(view::kRingLight);

// Fills the band between two rectangles, one inside the other.
void fill_band(QPainter& painter, const QRect& outer, const QRect& inner, const QColor& colour) {
  painter.fillRect(QRect(outer.topLeft(), QPoint(outer.right(), inner.top() - 1)), colour);
  painter.fillRect(QRect(QPoint(outer.left(), inner.bottom() + 1), outer.bottomRight()), colour);
  painter.fillRect(QRect(QPoint(outer.left(), inner.top()), QPoint(inner.left() - 1, inner.bottom())), colour);
  painter.fillRect(QRect(QPoint(inner.right() + 1, inner.top()), QPoint(outer.right(), inner.bottom())), colour);
}

// Copies the part `target` (in widget pixels) of a picture drawn at `origin`.
void copy_part(QPainter& painter, const QPixmap& picture, const QPoint& origin, const QRect& target) {
  const qreal dpr = picture.devicePixelRatio();
  const QRect source((QPointF(target.topLeft() - origin) * dpr).toPoint(), (QSizeF(target.size()) * dpr).toSize());
  painter.drawPixmap(target, picture, source);
}

QRect control_rect(const Control& model, int default_width, int default_height) {
  const view::PixelRect r = view::board_piece_rect(model, default_width, default_height);
  return QRect(r.left, r.top, r.width, r.height);
}
}  // namespace

int button_code(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton: return kLeftButton;
    case Qt::RightButton: return kRightButton;
    case Qt::MiddleButton: return kMiddleButton;
    default: return 0;
  }
}

BoardWidget::BoardWidget(const QString& app_dir, QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  const qreal dpr = devicePixelRatioF();
  const QPixmap face = load_picture(app_dir, kCardPicture, dpr);
  if (!face.isNull()) {
    // Scaled once to the card's size, so a card redraw is one copy.
    card_face_ = face.scaled(QSize(kCardSize, kCardSize) * dpr, Qt::IgnoreAspectRatio,
                             Qt::SmoothTransformation);
    card_face_.setDevicePixelRatio(dpr);
  }
  sprite_source_ = load_picture(app_dir, kSpritePicture, dpr);
}

void BoardWidget::show_print(const Surface& board) {
  if (board.revision == revision_) return;
  revision_ = board.revision;
  printed_ = board.printed;
  printed_area_ = QRect();
  update();
  printed_text_changed(this);
}

void BoardWidget::show_card(int index, const Surface& model) {
  Card& card = cards_[static_cast<std::size_t>(index)];
  if (model.revision != card.revision) {
    card.revision = model.revision;
    card.printed = model.printed;
    card.text = print_list_text(card.printed).trimmed();
    card.picture = QPixmap();
    if (card.visible) update(card.rect);
    tell_piece(index, PieceChange::Text);
  }
  const QRect rect = control_rect(model, kCardSize, kCardSize);
  if (rect == card.rect && model.visible == card.visible) return;
  if (card.visible) update(card.rect);
  card.rect = rect;
  card.visible = model.visible;
  if (card.visible) update(card.rect);
}

void BoardWidget::show_sprite(const Control& model) {
  const QRect rect = control_rect(model, view::kSpriteWidth, view::kSpriteHeight);
  if (rect == sprite_rect_ && model.visible == sprite_visible_) return;
  // One update for where it was and where it is: each update costs a pass through Qt's
  // repaint bookkeeping, and the picture moves ten times a second.
  update((sprite_visible_ ? sprite_rect_ : QRect()) | (model.visible ? rect : QRect()));
  const bool was_visible = sprite_visible_;
  sprite_rect_ = rect;
  sprite_visible_ = model.visible;
  if (sprite_visible_ != was_visible) tell_piece(kCards, sprite_visible_ ? PieceChange::Shown : PieceChange::Hidden);
}

void BoardWidget::tell_piece(int index, PieceChange change) {
  if (shown_at_last_copy_ && isVisible()) piece_changed(this, index, change);
}

bool BoardWidget::card_showing(int index) const {
  if (index < 0 || index >= kCards) return false;
  const auto i = static_cast<std::size_t>(index);
  return i < spots_.size() ? spots_[i].shown : card_visible(index);
}

QString BoardWidget::printed_text() const { return print_list_text(printed_); }

std::vector<PrintedLine> BoardWidget::lines() const { return printed_lines(printed_, kBoardFont, 1, 1); }

const QPixmap& BoardWidget::card_picture(Card& card) {
  const qreal dpr = devicePixelRatioF();
  if (card.picture.isNull() || card.picture.devicePixelRatio() != dpr ||
      card.picture.deviceIndependentSize().toSize() != card.rect.size()) {
    card.picture = QPixmap(card.rect.size() * dpr);
    card.picture.setDevicePixelRatio(dpr);
    QPainter painter(&card.picture);
    const QRect face(QPoint(0, 0), card.rect.size());
    if (!card_face_.isNull()) {
      painter.drawPixmap(face, card_face_);
    } else {
      painter.fillRect(face, qcolour(view::kCardBlank));
      painter.setPen(qcolour(view::kCardBlankBorder));
      painter.drawRect(face.adjusted(0, 0, -1, -1));
    }
    paint_print_list(painter, card.printed, kCardFont, 1, 1);
  }
  return card.picture;
}

const QPixmap& BoardWidget::sprite_picture() {
  const qreal dpr = devicePixelRatioF();
  if (!sprite_source_.isNull() &&
      (sprite_scaled_.isNull() || sprite_scaled_for_ != sprite_rect_.size() || sprite_scaled_.devicePixelRatio() != dpr)) {
    // Fitted into the control once, keeping its proportions.
    QSizeF fitted = sprite_source_.deviceIndependentSize();
    fitted.scale(QSizeF(sprite_rect_.size()), Qt::KeepAspectRatio);
    sprite_scaled_ = sprite_source_.scaled((fitted * dpr).toSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    sprite_scaled_.setDevicePixelRatio(dpr);
    sprite_scaled_for_ = sprite_rect_.size();
  }
  return sprite_scaled_;
}

QRect BoardWidget::sprite_placed() const {
  // Centred across, standing on the bottom; whole pixels, so the copy needs no filtering.
  const QSize shown = sprite_scaled_.deviceIndependentSize().toSize();
  return QRect(QPoint(sprite_rect_.left() + (sprite_rect_.width() - shown.width()) / 2,
                      sprite_rect_.bottom() + 1 - shown.height()),
               shown);
}

void BoardWidget::ensure_printed_area() {
  if (!printed_area_.isNull()) return;
  // Only the part of the board that has print on it is kept as a picture; the rest is green.
  const qreal dpr = devicePixelRatioF();
  QRectF area;
  for (const PrintedLine& line : printed_lines(printed_, kBoardFont, 1, 1)) area |= line.place;
  // Room for strokes past a character's box (the thickened strokes of a bold face).
  const int margin = 16;
  printed_area_ = area.isEmpty() ? QRect(0, 0, 0, 0)
                                 : area.toAlignedRect().adjusted(-margin, -margin, margin, margin) & rect();
  cache_ = QPixmap();
  if (!printed_area_.isEmpty()) {
    cache_ = QPixmap(printed_area_.size() * dpr);
    cache_.setDevicePixelRatio(dpr);
    cache_.fill(kBoardGreen);
    QPainter painter(&cache_);
    painter.translate(-printed_area_.topLeft());
    paint_print_list(painter, printed_, kBoardFont, 1, 1);
  }
}

void BoardWidget::paintEvent(QPaintEvent* event) {
  ensure_printed_area();
  const QRect dirty = event->rect() & rect();
  // The cards in the dirty part, lowest number first: a higher card lies above a lower one.
  std::vector<std::pair<QRect, const QPixmap*>> pieces;
  for (Card& card : cards_)
    if (card.visible && card.rect.intersects(dirty)) pieces.emplace_back(card.rect, &card_picture(card));
  if (sprite_visible_ && sprite_rect_.intersects(dirty) && !sprite_picture().isNull())
    pieces.emplace_back(sprite_placed(), &sprite_scaled_);

  QPainter painter(this);
  const QRect printed = dirty & printed_area_;
  if (printed != dirty) painter.fillRect(dirty, kBoardGreen);
  if (!printed.isEmpty()) copy_part(painter, cache_, printed_area_.topLeft(), printed);
  for (const auto& [place, picture] : pieces)
    if (const QRect part = dirty & place; !part.isEmpty()) copy_part(painter, *picture, place.topLeft(), part);
  // The ring lies over everything, the balloons included, so it is never lost under them.
  if (const QRect ring = ring_rect(); hasFocus() && !ring.isNull() && ring.intersects(dirty)) {
    painter.setClipRect(dirty);
    const QRect card = card_at_index(cursor_).rect;
    const QRect dark = card.adjusted(-kRingDark, -kRingDark, kRingDark, kRingDark);
    fill_band(painter, dark, card, kRingDarkColour);
    fill_band(painter, ring, dark, kRingLightColour);
  }
}

QRect BoardWidget::ring_rect() const {
  if (!ring_ || cursor_ < 0) return {};
  const int width = kRingDark + kRingLight;
  return card_at_index(cursor_).rect.adjusted(-width, -width, width, width);
}

void BoardWidget::move_cursor(int index, bool tell) {
  if (index == cursor_) return;
  update(ring_rect());
  cursor_ = index;
  update(ring_rect());
  cursor_described_ = cursor_ >= 0 && describe_ ? describe_(cursor_) : QString();
  owed_ = cursor_ < 0 ? Owed::None : tell ? Owed::None : Owed::Focus;
  if (cursor_ >= 0 && tell) card_focused(this, cursor_);
}

void BoardWidget::tell_cursor() {
  const Owed owed = std::exchange(owed_, Owed::None);
  if (cursor_ < 0) return;
  if (owed == Owed::Focus) card_focused(this, cursor_);
  if (owed == Owed::Described) cursor_card_described(this, cursor_);
}

bool BoardWidget::follow_cards(std::vector<CardSpot> spots) {
  // A card shows or hides when it is dealt, taken or given back, and when the last card over
  // it goes or comes back.
  const std::vector<CardSpot> before = std::exchange(spots_, std::move(spots));
  for (std::size_t i = 0; i < spots_.size(); ++i) {
    const bool was = i < before.size() && before[i].shown;
    if (spots_[i].shown != was) tell_piece(static_cast<int>(i), spots_[i].shown ? PieceChange::Shown : PieceChange::Hidden);
  }
  shown_at_last_copy_ = isVisible();
  const bool appeared = cursor_ < 0;
  const int was_at = cursor_;
  const QString was_described = cursor_described_;
  move_cursor(cursor_after_change(spots_, cursor_), false);
  // Every other control is hidden while the stage's cards are dealt; the player's keys
  // belong to the board then, whatever had the focus before.
  if (appeared && cursor_ >= 0) setFocus(Qt::OtherFocusReason);
  if (cursor_ < 0) return false;
  if (cursor_ != was_at) return true;
  cursor_described_ = describe_ ? describe_(cursor_) : QString();
  if (cursor_described_ == was_described) return owed_ != Owed::None;
  if (owed_ == Owed::None) owed_ = Owed::Described;
  return true;
}

void BoardWidget::keyPressEvent(QKeyEvent* event) {
  if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
    QWidget::keyPressEvent(event);
    return;
  }
  std::optional<Arrow> arrow;
  switch (event->key()) {
    case Qt::Key_Left: arrow = Arrow::Left; break;
    case Qt::Key_Right: arrow = Arrow::Right; break;
    case Qt::Key_Up: arrow = Arrow::Up; break;
    case Qt::Key_Down: arrow = Arrow::Down; break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Backspace: {
      event->accept();
      // One press is one click: a held key does not pick again and again.
      if (event->isAutoRepeat() || cursor_ < 0 || !card_visible(cursor_)) return;
      emit cardPressed(cursor_, event->key() == Qt::Key_Backspace ? kRightButton : kLeftButton);
      return;
    }
    default: QWidget::keyPressEvent(event); return;
  }
  event->accept();
  if (!ring_) {
    ring_ = true;
    update(ring_rect());
  }
  if (cursor_ >= 0) move_cursor(card_toward(spots_, cursor_, *arrow));
}

void BoardWidget::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  update(ring_rect());
  // After Qt has told assistive tools that the board has the focus: the card under the
  // cursor is what has it.
  QMetaObject::invokeMethod(
      this, [this] { if (cursor_ >= 0) card_focused(this, cursor_); }, Qt::QueuedConnection);
}

void BoardWidget::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update(ring_rect());
}

void BoardWidget::resizeEvent(QResizeEvent*) { printed_area_ = QRect(); }

void BoardWidget::mousePressEvent(QMouseEvent* event) {
  event->accept();
  const int button = button_code(event->button());
  if (!button || !hit_) return;
  const BoardHit hit = hit_(event->position());
  if (hit.part == BoardHit::Part::Card) emit cardPressed(hit.card, button);
  else if (hit.part == BoardHit::Part::Board) emit boardPressed(button);
}

}  // namespace nemoka::ui
