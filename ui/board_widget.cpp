#include "ui/board_widget.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "ui/accessibility.h"
#include "ui/data_files.h"
#include "ui/design.h"
#include "ui/print_list.h"

namespace nemoka::ui {

namespace {
const FontSpec kBoardFont{kPMincho, 60, true};
const FontSpec kCardFont{kGothic, 24, false};
constexpr int kCardSize = 60;

// Renders a widget-sized picture at the widget's device pixel ratio.
QPixmap blank_pixmap(const QWidget* widget) {
  const qreal dpr = widget->devicePixelRatioF();
  QPixmap pixmap(widget->size() * dpr);
  pixmap.setDevicePixelRatio(dpr);
  return pixmap;
}

// The raster painter hands a fill of more than about a hundred scan lines to its thread pool
// and waits for it. For the few thousand pixels that a step of the wandering picture uncovers,
// waking those threads costs more than the copy, so the board's pieces are drawn in bands.
constexpr int kBandHeight = 16;

template <typename Draw>
void in_bands(const QRect& area, Draw draw) {
  for (int top = area.top(); top <= area.bottom(); top += kBandHeight)
    draw(QRect(area.left(), top, area.width(), std::min(kBandHeight, area.bottom() + 1 - top)));
}

// Copies the part `target` (in widget pixels) of a picture drawn at `origin`.
void copy_part(QPainter& painter, const QPixmap& picture, const QPoint& origin, const QRect& target) {
  const qreal dpr = picture.devicePixelRatio();
  const QRect source((QPointF(target.topLeft() - origin) * dpr).toPoint(), (QSizeF(target.size()) * dpr).toSize());
  painter.drawPixmap(target, picture, source);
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

CardWidget::CardWidget(int index, const QPixmap* face, QWidget* parent)
    : QWidget(parent), index_(index), face_(face) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  resize(kCardSize, kCardSize);
  hide();
}

void CardWidget::show_print(const Surface& card) {
  if (card.revision == revision_) return;
  revision_ = card.revision;
  printed_ = card.printed;
  face_text_ = print_list_text(printed_).trimmed();
  printed_text_changed(this);
  cache_ = QPixmap();
  update();
}

void CardWidget::paintEvent(QPaintEvent* event) {
  // Cached: the wandering picture makes the cards under it redraw ten times a second.
  const qreal dpr = devicePixelRatioF();
  if (cache_.isNull() || cache_.devicePixelRatio() != dpr || cache_.deviceIndependentSize().toSize() != size()) {
    cache_ = blank_pixmap(this);
    QPainter painter(&cache_);
    if (face_ && !face_->isNull()) {
      painter.drawPixmap(0, 0, *face_);
    } else {
      painter.fillRect(rect(), Qt::white);
      painter.setPen(QColor(150, 150, 150));
      painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    paint_print_list(painter, printed_, kCardFont, 1, 1);
  }
  QPainter painter(this);
  in_bands(event->rect() & rect(), [&](const QRect& band) { copy_part(painter, cache_, {0, 0}, band); });
}

void CardWidget::mousePressEvent(QMouseEvent* event) {
  event->accept();
  if (const int button = button_code(event->button())) emit pressed(index_, button);
}

SpriteWidget::SpriteWidget(QPixmap picture, QWidget* parent)
    : QWidget(parent), picture_(std::move(picture)) {
  hide();
}

void SpriteWidget::paintEvent(QPaintEvent* event) {
  if (picture_.isNull()) return;
  const qreal dpr = devicePixelRatioF();
  if (scaled_.isNull() || scaled_for_ != size() || scaled_.devicePixelRatio() != dpr) {
    // Fitted into the control once, keeping its proportions, standing on its bottom.
    QSizeF fitted = picture_.deviceIndependentSize();
    fitted.scale(QSizeF(size()), Qt::KeepAspectRatio);
    scaled_ = picture_.scaled((fitted * dpr).toSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    scaled_.setDevicePixelRatio(dpr);
    scaled_for_ = size();
  }
  const QSize shown = scaled_.deviceIndependentSize().toSize();
  // Whole pixels: the copy then needs no filtering.
  const QRect placed(QPoint((width() - shown.width()) / 2, height() - shown.height()), shown);
  QPainter painter(this);
  in_bands(event->rect() & placed, [&](const QRect& band) { copy_part(painter, scaled_, placed.topLeft(), band); });
}

void SpriteWidget::mousePressEvent(QMouseEvent* event) { event->accept(); }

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
  // Created in index order: a higher card lies above a lower one.
  for (int i = 0; i < 101; ++i) {
    auto* card = new CardWidget(i, &card_face_, this);
    connect(card, &CardWidget::pressed, this, &BoardWidget::cardPressed);
    cards_[static_cast<std::size_t>(i)] = card;
  }
  sprite_ = new SpriteWidget(load_picture(app_dir, kSpritePicture, dpr), this);
}

void BoardWidget::show_print(const Surface& board) {
  if (board.revision == revision_) return;
  revision_ = board.revision;
  printed_ = board.printed;
  printed_area_ = QRect();
  update();
  printed_text_changed(this);
}

QString BoardWidget::printed_text() const { return print_list_text(printed_); }

std::vector<PrintedLine> BoardWidget::lines() const { return printed_lines(printed_, kBoardFont, 1, 1); }

void BoardWidget::paintEvent(QPaintEvent* event) {
  // Only the part of the board that has print on it is kept as a picture; the rest is green.
  const qreal dpr = devicePixelRatioF();
  if (printed_area_.isNull()) {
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
  QPainter painter(this);
  in_bands(event->rect() & rect(), [&](const QRect& band) {
    const QRect printed = band & printed_area_;
    if (printed != band) painter.fillRect(band, kBoardGreen);
    if (!printed.isEmpty()) copy_part(painter, cache_, printed_area_.topLeft(), printed);
  });
}

void BoardWidget::resizeEvent(QResizeEvent*) { printed_area_ = QRect(); }

void BoardWidget::mousePressEvent(QMouseEvent* event) {
  event->accept();
  if (const int button = button_code(event->button())) emit boardPressed(button);
}

}  // namespace nemoka::ui
