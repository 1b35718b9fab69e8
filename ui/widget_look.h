#pragma once
// Small helpers that give widgets their designed colours and places.
#include <QColor>
#include <QWidget>

class QAbstractButton;

namespace nemoka::ui {

void set_background(QWidget* widget, const QColor& colour);
void set_colours(QWidget* widget, const QColor& background, const QColor& text);
void set_text_colour(QWidget* widget, const QColor& text);
void set_button_colour(QAbstractButton* button, const QColor& colour);

// Places widgets from twips at the screen's twips per pixel.
struct TwipPlacer {
  int twips_x = 15, twips_y = 15;
  void operator()(QWidget* widget, double left, double top, double width, double height) const;
  int x(double twips) const;
  int y(double twips) const;
};

}  // namespace nemoka::ui
