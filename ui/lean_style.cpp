#include "ui/lean_style.h"

#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleOption>

namespace nemoka::ui {

namespace {

QIcon overflow_arrow(bool horizontal) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::black, 1.5));
  for (int offset : {0, 5}) {  // a double chevron, pointing where the hidden entries lie
    if (horizontal) {
      painter.drawPolyline(QPolygonF{{4.0 + offset, 4.0}, {8.0 + offset, 8.0}, {4.0 + offset, 12.0}});
    } else {
      painter.drawPolyline(QPolygonF{{4.0, 4.0 + offset}, {8.0, 8.0 + offset}, {12.0, 4.0 + offset}});
    }
  }
  painter.end();
  return QIcon(pixmap);
}

class LeanStyle : public QProxyStyle {
 public:
  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                     const QWidget* widget) const override {
    if (icon == SP_ToolBarHorizontalExtensionButton) return overflow_arrow(true);
    if (icon == SP_ToolBarVerticalExtensionButton) return overflow_arrow(false);
    return QProxyStyle::standardIcon(icon, option, widget);
  }

  // The group box frame as an etched line, drawn rather than stretched from a picture; a
  // push button flat in its own colour, with a raised (or, pressed, sunken) edge; the base
  // style draws the focus frame over it.
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    if (element == PE_PanelButtonCommand) {
      draw_button_panel(option, painter);
      return;
    }
    if (element != PE_FrameGroupBox) {
      QProxyStyle::drawPrimitive(element, option, painter, widget);
      return;
    }
    const QRect frame = option->rect.adjusted(0, 0, -1, -1);
    painter->save();
    painter->setBrush(Qt::NoBrush);
    painter->setPen(option->palette.color(QPalette::Light));
    painter->drawRect(frame.translated(1, 1));
    painter->setPen(option->palette.color(QPalette::Mid));
    painter->drawRect(frame.adjusted(0, 0, -1, -1));
    painter->restore();
  }

 private:
  // The gradient of the base style would lighten the button's colour: a pale button would
  // read as another colour than the one it was given.
  static void draw_button_panel(const QStyleOption* option, QPainter* painter) {
    const QPalette& palette = option->palette;
    const bool sunken = option->state & (State_Sunken | State_On);
    const QRect r = option->rect.adjusted(0, 0, -1, -1);
    painter->save();
    painter->fillRect(option->rect, palette.button());
    painter->setPen(sunken ? palette.color(QPalette::Shadow) : palette.color(QPalette::Light));
    painter->drawLine(r.topLeft(), r.topRight());
    painter->drawLine(r.topLeft(), r.bottomLeft());
    painter->setPen(sunken ? palette.color(QPalette::Light) : palette.color(QPalette::Shadow));
    painter->drawLine(r.bottomLeft(), r.bottomRight());
    painter->drawLine(r.topRight(), r.bottomRight());
    painter->restore();
  }
};

}  // namespace

QStyle* make_lean_style() { return new LeanStyle; }

}  // namespace nemoka::ui
