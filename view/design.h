#pragma once
// The look each window was designed with: colours, faces, sizes, places, captions and tips.
// Both front ends read this one table (the Qt windows and the browser page), so the game
// looks the same in each; neither keeps a copy of its own.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "view/version.h"

namespace nemoka::view {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

// Colour n (0..15) of the 16-colour console palette the rules speak in.
Rgb console_colour(int n);
// A palette colour when the model set one (0..15), else the design's.
Rgb colour_or(int model_colour, Rgb designed);

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kLightGrey{224, 224, 224};
inline constexpr Rgb kButtonGrey{192, 192, 192};
inline constexpr Rgb kBoardGreen{0, 192, 0};
inline constexpr Rgb kLightYellow{255, 255, 128};
inline constexpr Rgb kPaleYellow{255, 255, 192};
inline constexpr Rgb kYellow{255, 255, 0};
inline constexpr Rgb kLightCyan{192, 255, 255};
inline constexpr Rgb kDarkBlue{0, 0, 192};
inline constexpr Rgb kBlue{0, 0, 255};
inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kLightOrange{255, 192, 128};
inline constexpr Rgb kTableGreen{192, 255, 192};
inline constexpr Rgb kOlive{192, 192, 0};
inline constexpr Rgb kShapeBorder{96, 96, 96};
// The keyboard cursor's ring: a dark band around the card, then a white one, so that it reads
// on a white card, on the green board and on the balloons alike.
inline constexpr Rgb kRingDark{0, 0, 160};
inline constexpr Rgb kRingLight{255, 255, 255};
inline constexpr int kRingDarkWidth = 4;
inline constexpr int kRingLightWidth = 2;

// The design's three faces; each front end maps them onto the IPA fonts.
enum class Face { Gothic, PGothic, PMincho };
// The face's name in the design ("ＭＳ ゴシック", "ＭＳ Ｐゴシック", "ＭＳ Ｐ明朝").
std::string_view face_name(Face face);

struct FontSpec {
  Face face = Face::PGothic;
  double points = 9;
  bool bold = false;
  bool operator==(const FontSpec&) const = default;
};

// A place in twips: left, top, width, height.
struct TwipRect {
  double left = 0, top = 0, width = 0, height = 0;
};

// --- the main window ---------------------------------------------------------------------
inline constexpr int kMainWidth = 1024;   // outer pixels, frame included
inline constexpr int kMainHeight = 744;
inline constexpr Rgb kMainBackground = kLightGrey;

struct LabelDesign {
  FontSpec font;
  std::optional<Rgb> background;  // none: the window shows through
  Rgb text;
  const char* tip;  // nullptr: none
};
// Lbl1 .. Lbl6.
extern const std::array<LabelDesign, 6> kLabels;
// Where Lbl6 stands before the layout has placed it.
inline constexpr double kLabel6UnplacedLeft = 3480;

struct ButtonDesign {
  const char* caption;  // shown while the model's caption is empty
  FontSpec font;
  Rgb colour;
  const char* tip;
};
// Cmd1 .. Cmd3.
extern const std::array<ButtonDesign, 3> kButtons;

struct FrameDesign {
  const char* caption;
  const char* tip;
  FontSpec font;
  Rgb background;
};
extern const FrameDesign kClassFrame;

struct OptionDesign {
  const char* caption;
  double top;  // twips inside the frame, while the model has not placed it
};
// Opt1, Opt2, Option3: the three classes.
extern const std::array<OptionDesign, 3> kOptions;
inline constexpr FontSpec kOptionFont{Face::Gothic, 12, true};
inline constexpr Rgb kOptionBackground = kLightYellow;
// An unplaced option: this far from the frame's left, this much narrower than it, this tall.
inline constexpr double kOptionLeft = 480;
inline constexpr double kOptionNarrower = 540;
inline constexpr double kOptionHeight = 375;

// Shape1 (the time bar's background, with a border) and Shape2 (its fill).
inline constexpr Rgb kShape1Fill = kWhite;
inline constexpr Rgb kShape2Fill = kBoardGreen;

// The menu bar: top-level entries own the entries listed after them with their name as menu.
struct MenuEntryDesign {
  const char* name;      // the control's name (mnuSyokyu …)
  const char* menu;      // the top-level entry it belongs to; "" for a top-level entry
  const char* shortcut;  // "Ctrl+F" …; "" for none
  bool separator_before;
  // The caption of an entry the main window's model does not keep (the notebook's); "" takes
  // the model's.
  const char* caption = "";
  bool checkable = false;  // a choice shown ticked while it holds
};
extern const std::array<MenuEntryDesign, 12> kMenuEntries;

// --- the board ---------------------------------------------------------------------------
inline constexpr FontSpec kBoardFont{Face::PMincho, 60, true};  // what the rules print on Pic1
inline constexpr FontSpec kCardFont{Face::Gothic, 24, false};   // the kanji on a card
inline constexpr int kCardSize = 60;                             // board pixels
inline constexpr int kSpriteWidth = 85, kSpriteHeight = 120;     // an unsized Pic5
inline constexpr Rgb kCardBlank = kWhite;                        // a card without its picture
inline constexpr Rgb kCardBlankBorder{150, 150, 150};
inline constexpr const char* kCardPicture = "白カード.jpg";
inline constexpr const char* kSpritePicture = "balloons.png";
inline constexpr const char* kLogoPicture = "logo.jpg";

// --- the side windows --------------------------------------------------------------------
inline constexpr const char* kMessageTitle = "ネモカⅢ";
inline constexpr const char* kQuitQuestion = "ネモカをやめますか？";  // Yes / No, No first
inline constexpr const char* kCloseMessage = "ネモカを終了します。";
// What a second copy of the game says before it ends.
inline constexpr const char* kAlreadyRunningTitle = "ネモカV3";
inline constexpr const char* kAlreadyRunningText = "ネモカⅢは起動してます。";

struct CommentaryDesign {
  const char* title = "情報";
  int outer_width = 320, outer_height = 240;
  Rgb background = kYellow;
  FontSpec remark_font{Face::PGothic, 18, true};
  Rgb remark_background = kWhite, remark_text = kBlue;
  TwipRect remark{480, 120, 2535, 2280};
  TwipRect picture{3000, 0, 1815, 2535};
  const char* button = "ここを押す";
  FontSpec button_font{Face::PGothic, 15.75, true};
  Rgb button_colour = kLightOrange;
  TwipRect button_place{1320, 2520, 1815, 615};
};
inline constexpr CommentaryDesign kCommentary{};

struct RecordTableDesign {
  const char* title = "成績表";
  int outer_width = 640, outer_height = 460;
  Rgb background = kButtonGrey;
  FontSpec table_font{Face::PGothic, 15, true};
  Rgb table_background = kTableGreen;
  double table_left = 200, table_top = 360;  // twips
  int table_width = 480, table_height = 360;  // pixels
  const char* button = "閉 じ る";
  FontSpec button_font{Face::PGothic, 20.25, true};
  Rgb button_colour = kButtonGrey;
  int button_left = 200, button_top = 385;         // pixels
  double button_width = 2655, button_height = 615;  // twips
};
inline constexpr RecordTableDesign kRecordTable{};

struct MeaningDesign {
  const char* title = "熟語の意味";
  int outer_width = 640, outer_height = 440;
  FontSpec prompt_font{Face::PGothic, 12, true};
  Rgb prompt_background = kPaleYellow, prompt_text = kBlue;
  TwipRect prompt{1080, 240, 2652, 852};
  FontSpec typed_font{Face::PGothic, 11.25, true};
  TwipRect typed{1440, 1440, 1575, 420};
  int typed_length = 4;
  FontSpec list_font{Face::PGothic, 11.25, true};
  TwipRect list{1440, 1920, 1575, 1644};
  FontSpec meaning_font{Face::PGothic, 14.25, true};
  TwipRect meaning{3480, 1320, 3375, 2775};
  const char* button = "終わり";
  FontSpec button_font{Face::PGothic, 18, true};
  Rgb button_colour = kLightOrange;
  TwipRect button_place{3480, 4140, 1935, 735};
};
inline constexpr MeaningDesign kMeaning{};

struct SplashDesign {
  const char* title = "ネモカⅢ";
  Rgb background = kOlive;
  Rgb frame_background = kWhite;
  TwipRect frame{150, 60, 7080, 4050};
  TwipRect logo{0, 120, 6855, 3705};  // inside the frame
  const char* version = kVersionCaption;
  FontSpec version_font{Face::PGothic, 14.25, true};
  TwipRect version_place{720, 3600, 1815, 375};  // inside the frame
  double outer_width = 7380, outer_height = 4245;  // twips
};
inline constexpr SplashDesign kSplash{};

// --- units -------------------------------------------------------------------------------
// Twips to whole pixels at a screen's twips per pixel (15 when not known).
int twips_to_px(double twips, int twips_per_px);
// round(1440 / dpi), halves to the even neighbour, never below 1.
int twips_per_pixel(double logical_dpi);

}  // namespace nemoka::view
