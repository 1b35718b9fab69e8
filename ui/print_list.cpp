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

const QFont& QtTextMeasure::font(const view::RunFont& font) {
  if (!made_ || font != made_for_) {  // most prints share one font
    made_for_ = font;
    made_ = true;
    font_ = make_font(FontSpec{font.face, font.points, font.bold});
    metrics_ = device_ ? QFontMetricsF(font_, device_) : QFontMetricsF(font_);
  }
  return font_;
}

const QFontMetricsF& QtTextMeasure::metrics(const view::RunFont& font) {
  this->font(font);
  return metrics_;
}

double QtTextMeasure::width(const view::RunFont& font, const std::string& text) {
  return metrics(font).horizontalAdvance(QString::fromStdString(text));
}

void paint_print_list(QPainter& painter, const std::vector<PrintItem>& items,
                      const FontSpec& design, double units_per_px_x, double units_per_px_y) {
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
  QtTextMeasure measure(device);
  for (const view::PrintRun& run : view::print_runs(items, design, units_per_px_x, units_per_px_y, measure)) {
    if (run.text.empty() || run.y >= visible_bottom || run.y + run.height <= visible_top) continue;
    painter.setFont(measure.font(run.font));
    painter.setPen(qcolour(run.colour));
    draw_print(painter, QPointF(run.x, run.y + measure.metrics(run.font).ascent()), measure.font(run.font),
               QString::fromStdString(run.text));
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
