// The print walk both front ends draw: where each printed text stands.
#include <gtest/gtest.h>

#include <optional>

#include "view/print_runs.h"

namespace nemoka::view {
namespace {

// Each byte as wide as the font's points, each line twice the points high; the bold face a
// pixel wider a byte, so a change of weight shows in the widths.
struct FixedMeasure : TextMeasure {
  // "cde" at 10 points is 3 × 10 = 30 wide, and a bold "b" at 20 points is 1 × 21 = 21.
  double width(const RunFont& font, const std::string& text) override {
    return static_cast<double>(text.size()) * (font.points + (font.bold ? 1 : 0));
  }
  double line_height(const RunFont& font) override { return 2 * font.points; }
};

struct Placed {
  std::string text;
  double x, y, width, height;
};

// Leaving x or y out keeps the pen where it is on that axis, and size 0 takes the surface's
// points, 10 in the first test.
PrintItem print(std::string text, bool line_break, std::optional<double> x = {}, std::optional<double> y = {},
                double size = 0, bool bold = false) {
  PrintItem item;
  item.text = std::move(text);
  item.line_break = line_break;
  item.x = x;
  item.y = y;
  item.size = size;
  item.bold = bold;
  return item;
}

// Every run there is one FixedMeasure line high, 2 × 10 = 20, unless its print sets another size.
TEST(PrintRuns, ThePenMovesOnByEachTextAndALineBreakStartsTheNextLine) {
  const FontSpec design{Face::PGothic, 10, false};
  struct Case {
    const char* what;
    std::vector<PrintItem> items;
    double units_per_px;
    std::vector<Placed> runs;
  };
  // In the line-break case "ab" starts at (30, 5), so the next line starts at x 0 and y 5 + 20 =
  // 25; in the size case "c" ends the line at 5 points, so the line is 10 high and "d" drops to y
  // 10, back at the design's 10 points because a print's size does not carry over.
  const std::vector<Case> cases{
      {"prints on one line follow each other",
       {print("ab", false), print("cde", false), print("f", true)},
       1,
       {{"ab", 0, 0, 20, 20}, {"cde", 20, 0, 30, 20}, {"f", 50, 0, 10, 20}}},
      {"a line break returns to the left edge, one line lower",
       {print("ab", true, 30, 5), print("c", true), print("de", false)},
       1,
       {{"ab", 30, 5, 20, 20}, {"c", 0, 25, 10, 20}, {"de", 0, 45, 20, 20}}},
      {"a set place in twips, in pixels",
       {print("ab", false, 150, 300), print("c", false, {}, 600)},
       15,
       {{"ab", 10, 20, 20, 20}, {"c", 30, 40, 10, 20}}},
      {"the line height is that of the font the line ended in",
       {print("ab", false, {}, {}, 20), print("c", true, {}, {}, 5), print("d", false)},
       1,
       {{"ab", 0, 0, 40, 40}, {"c", 40, 0, 5, 10}, {"d", 0, 10, 10, 20}}},
      {"an empty print with a line break only moves down",
       {print("", true), print("", true), print("a", false, 7)},
       1,
       {{"", 0, 0, 0, 20}, {"", 0, 20, 0, 20}, {"a", 7, 40, 10, 20}}},
  };
  // In the twips case 150 / 15 = 10 and 300 / 15 = 20; "c" keeps the pen's x, 10 + 20 = 30, and
  // takes y 600 / 15 = 40.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FixedMeasure measure;
    // The one units_per_px serves both the horizontal and the vertical scale.
    const std::vector<PrintRun> runs = print_runs(c.items, design, c.units_per_px, c.units_per_px, measure);
    ASSERT_EQ(runs.size(), c.runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(runs[i].text, c.runs[i].text);
      EXPECT_DOUBLE_EQ(runs[i].x, c.runs[i].x);
      EXPECT_DOUBLE_EQ(runs[i].y, c.runs[i].y);
      EXPECT_DOUBLE_EQ(runs[i].width, c.runs[i].width);
      EXPECT_DOUBLE_EQ(runs[i].height, c.runs[i].height);
      // Each run keeps its item's line_break flag, one run per item, in the items' order.
      EXPECT_EQ(runs[i].line_break, c.items[i].line_break);
    }
  }
}

TEST(PrintRuns, ARunCarriesTheSurfacesFaceThePrintsSizeAndWeightAndItsColour) {
  FixedMeasure measure;
  std::vector<PrintItem> items{print("a", false), print("b", false, {}, {}, 20, true)};
  items[1].colour = 12;  // light red
  const std::vector<PrintRun> runs = print_runs(items, FontSpec{Face::PMincho, 9, false}, 1, 1, measure);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].font, (RunFont{Face::PMincho, 9, false}));
  // A print with no colour set takes console_colour(0).
  EXPECT_EQ(runs[0].colour, console_colour(0));
  EXPECT_EQ(runs[1].font, (RunFont{Face::PMincho, 20, true}));
  EXPECT_EQ(runs[1].colour, console_colour(12));
  EXPECT_DOUBLE_EQ(runs[1].width, 21);
  // A bold surface stays bold whatever the print asks.
  EXPECT_TRUE(print_runs({print("a", false)}, FontSpec{Face::Gothic, 9, true}, 1, 1, measure)[0].font.bold);
}

}  // namespace
}  // namespace nemoka::view
