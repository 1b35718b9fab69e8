#include "ui/print_list.h"

#include <cmath>

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainterPath>

namespace nemoka::ui {

namespace {

// The faces have no bold cut: a bold print is thickened as it is drawn. The toolkit does that
// only for text it draws from its glyph cache, smaller than 64 device pixels; larger text is
// filled from the outlines unthickened, so a designed bold title would come out regular. Such
// text is thickened here by the same measure, a 24th of its size.
void draw_print(QPainter& painter, const QPointF& at, const QFont& font, const QString& text) {
  const double px = QFontInfo(font).pixelSize();
  constexpr double kLargestCached = 64;
  if (!font.bold() || px * px * std::abs(painter.deviceTransform().determinant()) < kLargestCached * kLargestCached) {
    painter.drawText(at, text);
    return;
  }
  QPainterPath outline;
  outline.addText(at, font, text);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor colour = painter.pen().color();
  painter.setPen(QPen(colour, px / 24, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(colour);
  painter.drawPath(outline);
  painter.restore();
}

}  // namespace

void paint_print_list(QPainter& painter, const std::vector<PrintItem>& items,
                      const FontSpec& design, double units_per_px_x, double units_per_px_y) {
  double x = 0, y = 0;
  // Lines wholly above or below the surface are laid out but not drawn: the ending scroll
  // prints the whole idiom list on every frame.
  QPaintDevice* device = painter.device();
  // A widget measures itself in its own units, a picture in device pixels; a painter moved to
  // draw one part of a surface sees the lines of that part.
  const double device_height =
      !device ? 1e9
      : device->devType() == QInternal::Widget ? device->height()
                                                : device->height() / device->devicePixelRatioF();
  const double visible_top = -painter.transform().dy();
  const double visible_bottom = visible_top + device_height;
  painter.save();
  painter.setRenderHint(QPainter::TextAntialiasing);
  QFont font;
  QFontMetricsF metrics(font, device);
  double font_size = -1;
  bool font_bold = false;
  for (const PrintItem& item : items) {
    if (item.size != font_size || item.bold != font_bold) {  // most prints share one font
      font_size = item.size;
      font_bold = item.bold;
      font = make_font(design, item.size, item.bold);
      metrics = QFontMetricsF(font, device);
    }
    if (item.x) x = *item.x / units_per_px_x;
    if (item.y) y = *item.y / units_per_px_y;
    const QString text = QString::fromStdString(item.text);
    const bool shown = y < visible_bottom && y + metrics.height() > visible_top;
    if (shown && !text.isEmpty()) {
      painter.setFont(font);
      painter.setPen(console_colour(item.colour));
      draw_print(painter, QPointF(x, y + metrics.ascent()), font, text);
    }
    if (item.line_break) {
      x = 0;
      y += metrics.height();
    } else {
      x += metrics.horizontalAdvance(text);  // needed even off the surface: the line goes on
    }
  }
  painter.restore();
}

QString print_list_text(const std::vector<PrintItem>& items) {
  QString text;
  for (const PrintItem& item : items) {
    text += QString::fromStdString(item.text);
    if (item.line_break) text += QLatin1Char('\n');
  }
  return text;
}

}  // namespace nemoka::ui
