// The arrangement for small touch screens (phones, small tablets), beside the designed window:
// the board at its designed size, as large as the screen allows once the whole is scaled to
// fit, and the other controls beside it in landscape or below it in portrait, sized so that
// their text and their targets stay readable and touchable there. The desktop keeps its window.
#pragma once

#include <array>
#include <string_view>

namespace nemoka::view {

// A control's place in a compact window, in pixels of its client area (below the menu bar);
// an option's place is inside its frame, as in the designed window. width and height 0: the
// control keeps the size its look gives it (labels size to their text). font_px 0: it keeps
// its look's font.
struct CompactPlace {
  std::string_view id;
  int left = 0, top = 0, width = 0, height = 0;
  int font_px = 0;
};

struct CompactLayout {
  std::string_view orientation;  // the screen's: "landscape" or "portrait"
  int client_width = 0, client_height = 0;
  std::array<CompactPlace, 16> places;
};

// The arrangement is used on a touch screen where the designed window would be drawn at less
// than this scale.
inline constexpr double kCompactBelowScale = 0.75;
// What the arrangement keeps, in CSS pixels, on the screens it is made for (a phone of
// 844 × 390 or 390 × 844).
inline constexpr int kCompactMinTextPx = 12;
inline constexpr int kCompactMinTargetPx = 32;

// The board on the left, the rest in a column on its right.
inline constexpr CompactLayout kCompactLandscape{
    "landscape", 1240, 534,
    {{{"Pic1", 0, 0, 600, 534},
      {"Lbl6", 620, 4},
      {"Lbl1", 620, 40},
      {"Lbl3", 620, 84},
      {"Lbl2", 620, 262},
      {"Lbl4", 620, 310},
      {"Lbl5", 620, 352},
      {"Shape1", 620, 404},
      {"Shape2", 620, 404},
      {"Cmd1", 620, 456, 210, 64},
      {"Cmd2", 850, 456, 150, 64},
      {"Cmd3", 1020, 456, 200, 64},
      {"Frm1", 920, 30, 300, 226, 20},
      {"Opt1", 20, 36, 260, 56, 24},
      {"Opt2", 20, 98, 260, 56, 24},
      {"Option3", 20, 160, 260, 56, 24}}}};

// The board on top, the rest below it.
inline constexpr CompactLayout kCompactPortrait{
    "portrait", 600, 1044,
    {{{"Pic1", 0, 0, 600, 534},
      {"Lbl6", 10, 544},
      {"Lbl1", 300, 544},
      {"Lbl3", 10, 590},
      {"Lbl2", 10, 850},
      {"Lbl4", 10, 766},
      {"Lbl5", 10, 808},
      {"Shape1", 10, 900},
      {"Shape2", 10, 900},
      {"Cmd1", 10, 960, 190, 72},
      {"Cmd2", 205, 960, 190, 72},
      {"Cmd3", 400, 960, 190, 72},
      {"Frm1", 330, 590, 260, 226, 20},
      {"Opt1", 20, 36, 220, 56, 24},
      {"Opt2", 20, 98, 220, 56, 24},
      {"Option3", 20, 160, 220, 56, 24}}}};

inline constexpr std::array<const CompactLayout*, 2> kCompactLayouts{&kCompactLandscape, &kCompactPortrait};

}  // namespace nemoka::view
