/*
 * Turns a print list into lines of text with their rectangles, using the same run layout that is
 * painted. printed_lines walks view::print_runs, measured with screen fonts. A run starting at the
 * open line's top joins that line. Lines are then trimmed, empty ones are dropped, and
 * join_columns merges stacked single characters. text_inside collects the lines that touch a given
 * area.
 */
#include "ui/printed_lines.h"

#include <QStringList>
#include <cmath>

#include "ui/print_list.h"

namespace nemoka::ui {

namespace {

// One UTF-16 unit, or a surrogate pair, which a character outside the basic plane takes.
bool one_character(const QString& text) { return text.size() == 1 || (text.size() == 2 && text.at(0).isHighSurrogate()); }

// Single characters printed one under the other in one column read as one word.
std::vector<PrintedLine> join_columns(std::vector<PrintedLine> lines) {
  std::vector<PrintedLine> joined;
  bool column = false;  // the last joined line is such a column
  for (PrintedLine& line : lines) {
    const bool single = one_character(line.text);
    // A column grows only with a single character whose left edge is within half a pixel and whose
    // top is lower. For example, "一" at (10,0) and "石" at (10,20) become "一石" with the two
    // rectangles united.
    if (single && !joined.empty() && (column || one_character(joined.back().text)) &&
        std::abs(joined.back().place.left() - line.place.left()) < 0.5 &&
        line.place.top() > joined.back().place.top()) {
      joined.back().text += line.text;
      joined.back().place |= line.place;
      column = true;
      continue;
    }
    column = false;
    joined.push_back(std::move(line));
  }
  return joined;
}

}  // namespace

std::vector<PrintedLine> printed_lines(const std::vector<PrintItem>& items, const FontSpec& design,
                                       double units_per_px_x, double units_per_px_y) {
  std::vector<PrintedLine> lines;
  QtTextMeasure measure;
  bool open = false;  // the last line takes further prints
  double line_top = 0;
  for (const view::PrintRun& run : view::print_runs(items, design, units_per_px_x, units_per_px_y, measure)) {
    const QString text = QString::fromStdString(run.text);
    const QRectF place(run.x, run.y, run.width, run.height);
    // Exact equality of tops: a run after a line break, or one placed at another height, starts a
    // new line.
    if (open && run.y == line_top) {
      lines.back().text += text;
      lines.back().place |= place;
    } else {
      lines.push_back({text, place});
      line_top = run.y;
    }
    open = !run.line_break;
  }
  std::vector<PrintedLine> worded;
  for (PrintedLine& line : lines) {
    // Trimming drops lines that held only spaces, so they never block a column join.
    line.text = line.text.trimmed();
    if (!line.text.isEmpty()) worded.push_back(std::move(line));
  }
  return join_columns(std::move(worded));
}

QString text_inside(const std::vector<PrintedLine>& lines, const QRectF& area) {
  QStringList shown;
  for (const PrintedLine& line : lines)
    if (line.place.intersects(area)) shown << line.text;
  return shown.join(QLatin1Char('\n'));
}

}  // namespace nemoka::ui
