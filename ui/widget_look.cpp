/*
 * Sets palette roles so that widgets draw in their designed colours, builds labels and buttons
 * from a font spec and colours, and turns twip rectangles into pixel geometry. make_button chains
 * caption naming, font and button colour. set_colours is set_background followed by
 * set_text_colour.
 */
#include "ui/widget_look.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

#include "game/announcements.h"
#include "ui/design.h"

namespace nemoka::ui {

void set_background(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, colour);
  widget->setPalette(palette);
  // A child widget paints its Window colour only with autofill on.
  widget->setAutoFillBackground(true);
}

void set_colours(QWidget* widget, const QColor& background, const QColor& text) {
  set_background(widget, background);
  set_text_colour(widget, text);
}

void set_text_colour(QWidget* widget, const QColor& text) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, text);
  // The one text colour goes under all three roles, so labels, buttons and text fields all take
  // it.
  palette.setColor(QPalette::ButtonText, text);
  palette.setColor(QPalette::Text, text);
  widget->setPalette(palette);
}

void set_button_colour(QAbstractButton* button, const QColor& colour) {
  QPalette palette = button->palette();
  palette.setColor(QPalette::Button, colour);
  palette.setColor(QPalette::Window, colour);
  palette.setColor(QPalette::ButtonText, Qt::black);
  button->setPalette(palette);
}

QLabel* make_text_label(QWidget* parent, const FontSpec& font, const QColor& background,
                        const QColor& text) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setFont(make_font(font));
  set_colours(label, background, text);
  return label;
}

void set_spoken_caption(QWidget* widget, const QString& caption) {
  const std::string named = unspaced_caption(caption.toStdString());
  // The name is left empty when removing the blanks changes nothing, so a reader uses the caption
  // itself; "や め る" is named "やめる".
  widget->setAccessibleName(named == caption.toStdString() ? QString() : QString::fromStdString(named));
}

QPushButton* make_button(QWidget* parent, const QString& caption, const FontSpec& font,
                         const QColor& colour) {
  auto* button = new QPushButton(caption, parent);
  set_spoken_caption(button, caption);
  button->setFont(make_font(font));
  set_button_colour(button, colour);
  return button;
}

void TwipPlacer::operator()(QWidget* widget, double left, double top, double width,
                            double height) const {
  // Left and width use twips_x, top and height use twips_y, since the screen's two ratios may
  // differ.
  widget->setGeometry(x(left), y(top), x(width), y(height));
}

int TwipPlacer::x(double twips) const { return twips_to_px(twips, twips_x); }
int TwipPlacer::y(double twips) const { return twips_to_px(twips, twips_y); }

}  // namespace nemoka::ui
