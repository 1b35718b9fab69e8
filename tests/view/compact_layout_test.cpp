// The compact arrangement's table: every place inside its window, no two sized controls on one
// another, and on the phones it is made for, once scaled to fit, cards, text and targets of the
// sizes a finger and an eye need.
#include <gtest/gtest.h>

#include <algorithm>

#include "view/compact_layout.h"
#include "view/design.h"

namespace nemoka::view {
namespace {

const CompactPlace& place_of(const CompactLayout& layout, std::string_view id) {
  const auto found = std::find_if(layout.places.begin(), layout.places.end(), [&](const CompactPlace& p) { return p.id == id; });
  EXPECT_NE(found, layout.places.end()) << id;
  return *found;
}

bool is_option(std::string_view id) { return id == "Opt1" || id == "Opt2" || id == "Option3"; }

TEST(CompactLayout, PlacesLieInsideTheirWindowAndSizedControlsApart) {
  for (const CompactLayout* layout : kCompactLayouts) {
    SCOPED_TRACE(layout->orientation);
    const CompactPlace& frame = place_of(*layout, "Frm1");
    for (const CompactPlace& p : layout->places) {
      const int right = is_option(p.id) ? frame.width : layout->client_width;
      const int bottom = is_option(p.id) ? frame.height : layout->client_height;
      EXPECT_GE(p.left, 0) << p.id;
      EXPECT_GE(p.top, 0) << p.id;
      EXPECT_LE(p.left + p.width, right) << p.id;
      EXPECT_LE(p.top + p.height, bottom) << p.id;
    }
    // The time bar's designed length fits where it is put.
    EXPECT_LE(place_of(*layout, "Shape1").left + 512, layout->client_width);
    for (const CompactPlace& a : layout->places)
      for (const CompactPlace& b : layout->places) {
        if (a.id >= b.id || !a.width || !b.width || is_option(a.id) || is_option(b.id)) continue;
        const bool apart = a.left + a.width <= b.left || b.left + b.width <= a.left ||
                           a.top + a.height <= b.top || b.top + b.height <= a.top;
        EXPECT_TRUE(apart) << a.id << " and " << b.id;
      }
    // The board keeps its designed size: the cards keep their places on it.
    const CompactPlace& board = place_of(*layout, "Pic1");
    EXPECT_EQ(board.width, 600);
    EXPECT_EQ(board.height, 534);
  }
}

TEST(CompactLayout, OnAPhoneCardsTextAndTargetsAreLargeEnough) {
  struct Case {
    const CompactLayout* layout;
    int screen_width, screen_height;
    double min_card;
  };
  constexpr int kTouchBar = 32, kDesignedBar = 20;
  for (const Case& c : {Case{&kCompactLandscape, 844, 390, 40}, Case{&kCompactPortrait, 390, 844, 34}}) {
    SCOPED_TRACE(c.layout->orientation);
    const CompactLayout& l = *c.layout;
    // As the page fits it: whole, the menu bar a finger's row high.
    double scale = std::min(double(c.screen_width) / l.client_width, double(c.screen_height) / (l.client_height + kDesignedBar));
    if (kDesignedBar * scale < kTouchBar)
      scale = std::min(double(c.screen_width) / l.client_width, double(c.screen_height - kTouchBar) / l.client_height);
    // The phone is one the arrangement is used on.
    EXPECT_LT(std::min(double(c.screen_width) / kMainWidth, double(c.screen_height) / kMainHeight), kCompactBelowScale);
    EXPECT_GE(kCardSize * scale, c.min_card);
    for (const CompactPlace& p : l.places) {
      if (p.font_px) {
        EXPECT_GE(p.font_px * scale, kCompactMinTextPx) << p.id;
      }
      if (p.width && p.id != "Pic1") {
        EXPECT_GE(p.width * scale, kCompactMinTargetPx) << p.id;
        EXPECT_GE(p.height * scale, kCompactMinTargetPx) << p.id;
      }
    }
  }
}

}  // namespace
}  // namespace nemoka::view
