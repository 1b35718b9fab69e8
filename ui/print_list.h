#pragma once
// Draws what the rules printed on a picture surface.
#include <QPainter>
#include <vector>

#include "game/screen_model.h"
#include "ui/design.h"

namespace nemoka::ui {

// units_per_px: the surface's unit in pixels (1 for pixel surfaces, the twips per pixel for
// twip surfaces). Each text's top stands at the print position; a line break returns to the
// left edge and moves down by the printed font's line height.
void paint_print_list(QPainter& painter, const std::vector<PrintItem>& items,
                      const FontSpec& design, double units_per_px_x, double units_per_px_y);

// The texts of a print list, one line per printed line (for tests and assistive tools).
QString print_list_text(const std::vector<PrintItem>& items);

}  // namespace nemoka::ui
