/*
 * Holds the design's fixed tables and the helpers that turn model values into designed ones:
 * palette lookups for colours the model may override, the design's face names, and twip-to-pixel
 * conversion. The looks code reads kLabels, kButtons and kOptions by control number, so each
 * table's order must follow that numbering. A model colour below zero or a non-positive
 * twips-per-pixel value makes these helpers use the designed or default value.
 */
#include "view/design.h"

#include <cmath>

namespace nemoka::view {

Rgb console_colour(int n) {
  static constexpr std::array<Rgb, 16> kPalette = {{
      {0, 0, 0},     {0, 0, 128},   {0, 128, 0},   {0, 128, 128},
      {128, 0, 0},   {128, 0, 128}, {128, 128, 0}, {192, 192, 192},
      {128, 128, 128}, {0, 0, 255}, {0, 255, 0},   {0, 255, 255},
      {255, 0, 0},   {255, 0, 255}, {255, 255, 0}, {255, 255, 255},
  }};
  // n & 15 keeps only the low four bits, so any int, including a negative one, picks an entry: 17
  // gives entry 1 and -1 gives entry 15.
  return kPalette[static_cast<std::size_t>(n & 15)];
}

Rgb colour_or(int model_colour, Rgb designed) {
  // A negative model colour means the model set none. Any other value goes through the palette's
  // wrap, so 3 gives palette entry 3 and the designed colour is ignored.
  return model_colour < 0 ? designed : console_colour(model_colour);
}

std::string_view face_name(Face face) {
  switch (face) {
    case Face::Gothic: return "ＭＳ ゴシック";
    case Face::PMincho: return "ＭＳ Ｐ明朝";
    case Face::PGothic: break;
  }
  // Face::PGothic, and any value outside the enum, end up here, so the switch needs no default and
  // still returns a name.
  return "ＭＳ Ｐゴシック";
}

// Entry n - 1 is Lbl n, because label_look reads kLabels.at(n - 1). Only the fifth has no
// background, and only the first, second and sixth carry tips.
const std::array<LabelDesign, 6> kLabels = {{
    {{Face::Gothic, 18}, kLightYellow, kBlack, "この下に今回出る熟語が出ます"},
    {{Face::Gothic, 21.75}, kLightCyan, kBlack, "取った漢字が表示されます"},
    {{Face::Gothic, 15.75}, kLightGrey, kDarkBlue, nullptr},
    {{Face::Gothic, 20.25}, kLightGrey, kRed, nullptr},
    {{Face::Gothic, 18}, std::nullopt, kBlack, nullptr},
    {{Face::PGothic, 15.75, true}, kLightYellow, kBlack, "面数と難易度を表示"},
}};

// Entry n - 1 is Cmd n. Each caption is shown only while the model's caption is empty.
const std::array<ButtonDesign, 3> kButtons = {{
    {"スタート", {Face::Gothic, 18}, kYellow, "この面がスタートします"},
    {"中途終了", {Face::PGothic, 18}, kLightYellow, "途中でやめるとき"},
    {"や め る", {Face::PGothic, 18, true}, kLightGrey, "ネモカをやめる"},
}};

const FrameDesign kClassFrame{"クラスの選択", "ゲームの難易度を選択", {Face::PGothic, 9, true},
                              kLightYellow};

// Entry i is option i (0-based). The tops are twips inside the frame, 480 apart, and are used only
// by an option the model gives no width.
const std::array<OptionDesign, 3> kOptions = {{
    {" 初　級", 360},
    {" 中　級", 840},
    {" 上　級", 1320},
}};

// N and P: access keys no other entry uses.
const std::array<MenuEntryDesign, 12> kMenuEntries = {{
    {"mnuGame", "", "", false},
    {"mnuSyokyu", "mnuGame", "Ctrl+F", false},
    {"mnuChukyu", "mnuGame", "Ctrl+M", false},
    {"mnuJoukyu", "mnuGame", "Ctrl+U", false},
    {"mnuStart", "mnuGame", "", true},
    {"mnuPractice", "mnuGame", "", false, "苦手な熟語を多めに出す &P", true},
    {"mnuEnd", "mnuGame", "", true},
    {"mnuRank", "", "", false},
    {"mnuJukugo", "", "", false},
    {"mnuNotebook", "", "", false, "熟 語 帳 　&N"},
    {"mnuHlp", "", "", false},
    {"mnuVer", "", "", false},
}};

// A non-positive twips_per_px falls back to 15, so the division is never by zero. Example at 15:
// 1440 twips give 96 px, 7 twips give 0.47 and round to 0, and 7.5 twips give 0.5, which lround
// takes away from zero to 1.
int twips_to_px(double twips, int twips_per_px) {
  return static_cast<int>(std::lround(twips / (twips_per_px > 0 ? twips_per_px : 15)));
}

// 1440 twips make an inch, so 96 dpi gives 15 and 144 dpi gives 10. A dpi of 2880 gives 0.5, which
// rounds to even 0 and is then raised to 1. A dpi of 0 or less gives the same 15 that twips_to_px
// assumes.
int twips_per_pixel(double logical_dpi) {
  if (logical_dpi <= 0) return 15;
  const double t = std::nearbyint(1440.0 / logical_dpi);  // default rounding: halves to even
  return t < 1 ? 1 : static_cast<int>(t);
}

}  // namespace nemoka::view
