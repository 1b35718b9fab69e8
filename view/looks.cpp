/*
 * Resolves each main-window control's model values against the design into a Look. Captions fall
 * back to designed ones when empty, sizes fall back to designed points when not positive, colours
 * go through colour_or, and places go through a TwipScale holding the window's twips per pixel.
 * control_look in main_controls.cpp picks one of the per-kind functions by kind and number. The
 * file also shapes captions for screen readers and places board pieces, whose models are used as
 * pixels without conversion.
 */
#include "view/looks.h"

#include <vector>

namespace nemoka::view {

namespace {

// All four fields at zero mean the model has not placed the control yet. label_look uses this to
// give Lbl6 its designed left.
bool unplaced(const Control& c) { return c.width == 0 && c.height == 0 && c.left == 0 && c.top == 0; }

std::string designed_or(const std::string& caption, const char* designed) {
  return caption.empty() ? std::string(designed) : caption;
}

// A model size of zero or less counts as unset.
double points_or(double model_points, const FontSpec& design) {
  return model_points > 0 ? model_points : design.points;
}

}  // namespace

std::string caption_text(const std::string& caption) {
  std::string text;
  text.reserve(caption.size());
  for (std::size_t i = 0; i < caption.size(); ++i) {
    // Example: "a\r\nb" gives "a\nb", because the CR is dropped and the LF kept. "a\rb" also gives
    // "a\nb", and a trailing lone CR becomes a LF.
    if (caption[i] != '\r') text += caption[i];
    else if (i + 1 < caption.size() && caption[i + 1] == '\n') continue;  // CR LF: the LF stays
    else text += '\n';
  }
  return text;
}

// Horizontal values divide by x and vertical ones by y, so each axis converts at its own scale.
PixelRect TwipScale::rect(const Control& c) const {
  return {twips_to_px(c.left, x), twips_to_px(c.top, y), twips_to_px(c.width, x),
          twips_to_px(c.height, y)};
}

PixelRect TwipScale::rect(const TwipRect& r) const {
  return {twips_to_px(r.left, x), twips_to_px(r.top, y), twips_to_px(r.width, x),
          twips_to_px(r.height, y)};
}

Look label_look(int n, const Control& model, const TwipScale& scale) {
  // at() throws std::out_of_range for an n outside 1..6 instead of reading past the table.
  const LabelDesign& design = kLabels.at(static_cast<std::size_t>(n - 1));
  Look look;
  look.text = caption_text(model.caption);
  look.visible = model.visible;
  look.font = design.font;
  look.points = points_or(model.font_size, design.font);
  look.text_colour = colour_or(model.fore_colour, design.text);
  look.background = design.background;
  look.place = scale.rect(model);
  // Only Lbl6 has a designed fallback place. Its width and height stay 0 because a label sizes
  // itself to its text. At 15 twips per pixel, the 3480 twips give a left of 232 px.
  if (n == 6 && unplaced(model)) look.place = {twips_to_px(kLabel6UnplacedLeft, scale.x), 0, 0, 0};
  look.tip = design.tip;
  return look;
}

Look button_look(int n, const Control& model, const TwipScale& scale) {
  const ButtonDesign& design = kButtons.at(static_cast<std::size_t>(n - 1));
  Look look;
  look.text = designed_or(model.caption, design.caption);
  look.visible = model.visible;
  look.font = design.font;
  look.points = points_or(model.font_size, design.font);
  // Button text is always black; only the face colour can come from the model, through its fill
  // colour.
  look.text_colour = kBlack;
  look.background = colour_or(model.fill_colour, design.colour);
  look.place = scale.rect(model);
  look.tip = design.tip;
  return look;
}

Look frame_look(const Control& model, const TwipScale& scale) {
  Look look;
  look.text = designed_or(model.caption, kClassFrame.caption);
  look.visible = model.visible;
  look.font = kClassFrame.font;
  look.points = points_or(model.font_size, kClassFrame.font);
  look.text_colour = kBlack;
  look.background = kClassFrame.background;
  look.place = scale.rect(model);
  look.tip = kClassFrame.tip;
  return look;
}

Look option_look(int i, const Control& model, int frame_width, const TwipScale& scale) {
  const OptionDesign& design = kOptions.at(static_cast<std::size_t>(i));
  Look look;
  look.text = designed_or(model.caption, design.caption);
  look.visible = model.visible;
  look.font = kOptionFont;
  look.points = points_or(model.font_size, kOptionFont);
  look.text_colour = kBlack;
  look.background = kOptionBackground;
  // A positive model width means the model placed this option. Otherwise it goes at the designed
  // top for its index, 480 twips in and 540 twips narrower than the frame. Example at 15 twips per
  // pixel in a 200 px frame: left 32, width 200 - 36 = 164, height 25, and Opt2's top is 56.
  if (model.width > 0) {
    look.place = scale.rect(model);
  } else {
    look.place = {twips_to_px(kOptionLeft, scale.x), twips_to_px(design.top, scale.y),
                  frame_width - twips_to_px(kOptionNarrower, scale.x),
                  twips_to_px(kOptionHeight, scale.y)};
  }
  return look;
}

Look shape_look(int n, const Control& model, const TwipScale& scale) {
  Look look;
  look.place = scale.rect(model);
  if (n == 1) {
    look.background = colour_or(model.fill_colour, kShape1Fill);
    look.visible = model.visible;
  } else {
    look.background = colour_or(model.fill_colour, kShape2Fill);
    // Shape2 also hides at a width of 0 or less, so an empty time-bar fill draws nothing even
    // while the model calls it visible.
    look.visible = model.visible && model.width > 0;
  }
  return look;
}

Look menu_look(const Control& model) {
  Look look;
  // The raw caption is kept, "&" markers included; spoken_caption strips them when the caption is
  // read aloud.
  look.text = model.caption;
  look.visible = model.visible;
  return look;
}

std::string spoken_caption(const std::string& caption) {
  // Starts with one empty word so the first character has somewhere to go. A blank opens a new
  // word only after a non-empty one, so leading blanks and runs of blanks make no empty words
  // between others.
  std::vector<std::string> words(1);
  for (std::size_t i = 0; i < caption.size();) {
    const char c = caption[i];
    const bool ideographic_space = caption.compare(i, 3, "\xE3\x80\x80") == 0;
    if (c == ' ' || c == '\t' || ideographic_space) {
      if (!words.back().empty()) words.emplace_back();
      i += ideographic_space ? 3 : 1;
    } else if (c == '&') {
      // "&&" is a shown "&"; a lone "&" only marks the access key.
      if (i + 1 < caption.size() && caption[i + 1] == '&') words.back() += '&';
      // Example: "A&&B" keeps one "&" and steps over both, "&P" drops the marker and keeps P, and
      // a final lone "&" is dropped.
      i += i + 1 < caption.size() && caption[i + 1] == '&' ? 2 : 1;
    } else {
      words.back() += c;
      ++i;
    }
  }
  // Blanks between two Japanese characters go; a blank stays next to a Latin letter or digit.
  const auto ascii = [](char c) { return static_cast<unsigned char>(c) < 0x80; };
  std::string spoken;
  for (const std::string& word : words) {
    if (word.empty()) continue;
    if (!spoken.empty() && (ascii(spoken.back()) || ascii(word.front()))) spoken += ' ';
    spoken += word;
  }
  return spoken;
}

std::string menu_opened_line(const std::string& menu_caption, const std::vector<std::string>& entry_captions) {
  std::string line = spoken_caption(menu_caption) + " メニュー";
  // The first entry follows a full-width space after " メニュー", and each later entry follows "、".
  const char* between = "　";
  for (const std::string& caption : entry_captions) {
    line += between + spoken_caption(caption);
    between = "、";
  }
  return line;
}

// Ten of the twelve kMenuEntries are listed in the design's order; mnuPractice and mnuNotebook are
// left out.
std::array<std::pair<const char*, const Control*>, 10> menu_controls(const Form1Controls& form) {
  return {{
      {"mnuGame", &form.mnuGame},
      {"mnuSyokyu", &form.mnuSyokyu},
      {"mnuChukyu", &form.mnuChukyu},
      {"mnuJoukyu", &form.mnuJoukyu},
      {"mnuStart", &form.mnuStart},
      {"mnuEnd", &form.mnuEnd},
      {"mnuRank", &form.mnuRank},
      {"mnuJukugo", &form.mnuJukugo},
      {"mnuHlp", &form.mnuHlp},
      {"mnuVer", &form.mnuVer},
  }};
}

// There is no twip conversion here. Left and top are truncated toward zero, and a width or height
// of zero or less takes the given default, for example 85 by 120 for an unsized sprite.
PixelRect board_piece_rect(const Control& model, int default_width, int default_height) {
  return {static_cast<int>(model.left), static_cast<int>(model.top),
          model.width > 0 ? static_cast<int>(model.width) : default_width,
          model.height > 0 ? static_cast<int>(model.height) : default_height};
}

}  // namespace nemoka::view
