#pragma once
// A print list laid out as runs of text placed on their surface. The walk is the surface's own
// rule, the same in every front end: each text's top stands at the print position, the pen moves
// on by the text's width, and a line break returns it to the left edge and moves it down by the
// font's line height. Only the measures come from the front end, which has the real fonts.
#include <string>
#include <vector>

#include "game/screen_model.h"
#include "view/design.h"

namespace nemoka::view {

// The font a run is drawn in: the surface's face, at the print's size and weight.
struct RunFont {
  Face face = Face::PGothic;
  double points = 9;
  bool bold = false;
  bool operator==(const RunFont&) const = default;
};

// A front end's measures of its fonts, in pixels.
class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  virtual double width(const RunFont& font, const std::string& text) = 0;
  virtual double line_height(const RunFont& font) = 0;
};

struct PrintRun {
  std::string text;
  RunFont font;
  Rgb colour;
  double x = 0, y = 0;           // its top left, in the surface's pixels
  double width = 0, height = 0;  // its text's width and its font's line height
  bool line_break = false;       // the print ended its line after this text

  bool operator==(const PrintRun&) const = default;
};

// The print's size when it set one, else the design's; bold when either is.
RunFont run_font(const PrintItem& item, const FontSpec& design);

// units_per_px: the surface's unit in pixels (1 for pixel surfaces, the twips per pixel for
// twip surfaces).
std::vector<PrintRun> print_runs(const std::vector<PrintItem>& items, const FontSpec& design, double units_per_px_x,
                                 double units_per_px_y, TextMeasure& measure);

}  // namespace nemoka::view
