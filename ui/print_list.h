#pragma once
// Draws what the rules printed on a picture surface.
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <vector>

#include "game/screen_model.h"
#include "ui/design.h"
#include "view/print_runs.h"

namespace nemoka::ui {

// The print walk's measures with Qt's fonts, on a paint device (none: the screen's).
class QtTextMeasure : public view::TextMeasure {
 public:
  explicit QtTextMeasure(QPaintDevice* device = nullptr) : device_(device) {}
  double width(const view::RunFont& font, const std::string& text) override;
  double line_height(const view::RunFont& font) override { return metrics(font).height(); }
  const QFont& font(const view::RunFont& font);
  const QFontMetricsF& metrics(const view::RunFont& font);

 private:
  QPaintDevice* device_;
  view::RunFont made_for_;
  bool made_ = false;
  QFont font_;
  QFontMetricsF metrics_{QFont()};
};

// units_per_px: the surface's unit in pixels (1 for pixel surfaces, the twips per pixel for
// twip surfaces). Draws the runs of the print walk (view/print_runs).
void paint_print_list(QPainter& painter, const std::vector<PrintItem>& items,
                      const FontSpec& design, double units_per_px_x, double units_per_px_y);

// The texts of a print list, one line per printed line (for tests and assistive tools).
QString print_list_text(const std::vector<PrintItem>& items);

}  // namespace nemoka::ui
