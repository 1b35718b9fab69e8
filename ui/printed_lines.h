#pragma once
// What a picture surface shows as lines of text, with their places: what assistive tools read
// of a surface the rules print on.
#include <QRectF>
#include <QString>
#include <vector>

#include "game/screen_model.h"
#include "ui/design.h"

namespace nemoka::ui {

struct PrintedLine {
  QString text;
  QRectF place;  // in the surface's pixels
};

// The lines of a print list laid out as paint_print_list draws them. A line ends at a line
// break or where a print sets its own height; one-character prints stacked in one column (an
// idiom written top to bottom) read as one line.
std::vector<PrintedLine> printed_lines(const std::vector<PrintItem>& items, const FontSpec& design,
                                       double units_per_px_x, double units_per_px_y);

// The texts of the lines that lie at least partly inside `area`, one per line.
QString text_inside(const std::vector<PrintedLine>& lines, const QRectF& area);

}  // namespace nemoka::ui
