#pragma once
// Small helpers that give widgets their designed colours and places.
#include <QColor>
#include <QWidget>

#include "ui/design.h"

class QAbstractButton;
class QLabel;
class QPushButton;

namespace nemoka::ui {

// A label of plain text that wraps and starts at its top-left corner, in the colours given.
QLabel* make_text_label(QWidget* parent, const FontSpec& font, const QColor& background,
                        const QColor& text);

// A caption spaced out for the eye ("や め る") named without its blanks for a screen reader.
void set_spoken_caption(QWidget* widget, const QString& caption);

// A push button in its own colour.
QPushButton* make_button(QWidget* parent, const QString& caption, const FontSpec& font,
                         const QColor& colour);

void set_background(QWidget* widget, const QColor& colour);
void set_colours(QWidget* widget, const QColor& background, const QColor& text);
void set_text_colour(QWidget* widget, const QColor& text);
void set_button_colour(QAbstractButton* button, const QColor& colour);

// Places widgets from twips at the screen's twips per pixel.
struct TwipPlacer {
  int twips_x = 15, twips_y = 15;
  void operator()(QWidget* widget, double left, double top, double width, double height) const;
  void operator()(QWidget* widget, const view::TwipRect& r) const {
    (*this)(widget, r.left, r.top, r.width, r.height);
  }
  int x(double twips) const;
  int y(double twips) const;
};

}  // namespace nemoka::ui
