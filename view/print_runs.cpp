/*
 * Lays printed items out as pixel-positioned runs. A pen moves right by each run's measured width,
 * and at a line break it returns to the left edge and drops one line height. An item's own x or y,
 * divided by the per-pixel factor, moves the pen directly.
 */
#include "view/print_runs.h"

namespace nemoka::view {

RunFont run_font(const PrintItem& item, const FontSpec& design) {
  // The item's size wins when it is positive, and bold is on if either the design or the item asks
  // for it.
  return {design.face, item.size > 0 ? item.size : design.points, design.bold || item.bold};
}

std::vector<PrintRun> print_runs(const std::vector<PrintItem>& items, const FontSpec& design, double units_per_px_x,
                                 double units_per_px_y, TextMeasure& measure) {
  std::vector<PrintRun> runs;
  runs.reserve(items.size());
  double x = 0, y = 0;
  RunFont font;
  double height = 0;
  bool measured = false;
  for (const PrintItem& item : items) {
    const RunFont wanted = run_font(item, design);
    // line_height is measured again only when the font changes, so consecutive runs in one font
    // share one measurement.
    if (!measured || wanted != font) {  // most prints share one font
      font = wanted;
      height = measure.line_height(font);
      measured = true;
    }
    if (item.x) x = *item.x / units_per_px_x;
    if (item.y) y = *item.y / units_per_px_y;
    // Empty text measures as 0 without calling the measurer.
    const double width = item.text.empty() ? 0 : measure.width(font, item.text);
    runs.push_back({item.text, font, console_colour(item.colour), x, y, width, height, item.line_break});
    if (item.line_break) {
      x = 0;
      // The drop uses the height of the font just printed.
      y += height;
    } else {
      x += width;
    }
  }
  return runs;
}

}  // namespace nemoka::view
