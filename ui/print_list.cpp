#include "ui/print_list.h"

#include <QFontMetricsF>

namespace nemoka::ui {

void paint_print_list(QPainter& painter, const std::vector<PrintItem>& items,
                      const FontSpec& design, double units_per_px_x, double units_per_px_y) {
  double x = 0, y = 0;
  painter.save();
  painter.setRenderHint(QPainter::TextAntialiasing);
  for (const PrintItem& item : items) {
    const QFont font = make_font(design, item.size, item.bold);
    const QFontMetricsF metrics(font, painter.device());
    if (item.x) x = *item.x / units_per_px_x;
    if (item.y) y = *item.y / units_per_px_y;
    const QString text = QString::fromStdString(item.text);
    if (!text.isEmpty()) {
      painter.setFont(font);
      painter.setPen(console_colour(item.colour));
      painter.drawText(QPointF(x, y + metrics.ascent()), text);
    }
    if (item.line_break) {
      x = 0;
      y += metrics.height();
    } else {
      x += metrics.horizontalAdvance(text);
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
