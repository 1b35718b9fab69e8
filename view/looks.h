#pragma once
// What a front end shows for each control of the main window: the model's values resolved
// against the design (designed captions and colours where the model keeps them, places in
// pixels). Each front end only applies a look to its own widget or element.
#include <string>

#include <array>
#include <utility>
#include <vector>

#include "game/form1.h"
#include "game/screen_model.h"
#include "view/design.h"

namespace nemoka::view {

struct PixelRect {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const PixelRect&) const = default;
};

struct Look {
  std::string text;     // line breaks as "\n"
  bool visible = true;
  FontSpec font;
  double points = 9;    // the size to draw at (the model's, else the design's)
  Rgb text_colour;
  std::optional<Rgb> background;
  PixelRect place;      // for a label only left and top count: it sizes itself to its text
  const char* tip = nullptr;
  bool operator==(const Look&) const = default;
};

// A caption's carriage returns (alone or before a line feed) as line feeds.
std::string caption_text(const std::string& caption);

// Twips to pixels for one window, at the screen's twips per pixel.
struct TwipScale {
  int x = 15, y = 15;
  PixelRect rect(const Control& c) const;
  PixelRect rect(const TwipRect& r) const;
};

// Lbl1 .. Lbl6 (n is 1..6).
Look label_look(int n, const Control& model, const TwipScale& scale);
// Cmd1 .. Cmd3 (n is 1..3).
Look button_look(int n, const Control& model, const TwipScale& scale);
// The class frame Frm1.
Look frame_look(const Control& model, const TwipScale& scale);
// Opt1, Opt2, Option3 (i is 0..2) inside a frame frame_width pixels wide.
Look option_look(int i, const Control& model, int frame_width, const TwipScale& scale);
// Shape1 and Shape2 (n is 1 or 2): the fill, and whether it shows (an empty fill does not).
Look shape_look(int n, const Control& model, const TwipScale& scale);
// A menu entry: its caption with "&" before its access key.
Look menu_look(const Control& model);
// A caption as a screen reader should say it: without the "&" before the access key and
// without the blanks that space kanji and kana out for the eye (read aloud, "ゲ ー ム" may be
// spelled letter by letter); other runs of blanks become one, none at either end.
std::string spoken_caption(const std::string& caption);
// What a screen reader is told as a menu opens: its name and its entries' ("ゲーム G メニュー　
// 初級 F、中級 M、…"), from their captions.
std::string menu_opened_line(const std::string& menu_caption, const std::vector<std::string>& entry_captions);
// The entries the main window's model keeps, with their models, in the design's order
// (kMenuEntries, less the entries with a caption of their own).
std::array<std::pair<const char*, const Control*>, 10> menu_controls(const Form1Controls& form);

// A card or the sprite: a place in board pixels, sized by the design when the model is not.
PixelRect board_piece_rect(const Control& model, int default_width, int default_height);

}  // namespace nemoka::view
