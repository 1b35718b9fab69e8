/*
 * Turns the game's window models into JSON for the page, listing only what differs from what was
 * last sent. PageSync keeps its own record of the last state sent (applied_ for controls and
 * menus, copies of each card, revisions of the printed surfaces, timer intervals, side-window
 * texts) and updates it as it writes. changes() writes the sections in a fixed order;
 * sprite_changes() writes the sprite alone and shares its record with write_sprite, so a move is
 * sent by whichever call sees it first. Printed text is laid out by print_runs with widths and
 * line heights asked of the page, so the runs fit the page's own fonts.
 */
#include "web/binding/page_sync.h"

#include <emscripten.h>

#include <cstdio>
#include <utility>

#include "game/announcements.h"
#include "view/main_controls.h"
#include "view/print_runs.h"

namespace nemoka::web {

namespace {

// Each measure is one call into the page's script, with the font given as CSS text.
EM_JS(double, page_text_width, (const char* font, const char* text),
      { return Module.page.textWidth(UTF8ToString(font), UTF8ToString(text)); });
EM_JS(double, page_line_height, (const char* font), { return Module.page.lineHeight(UTF8ToString(font)); });

// A run's font as the page's style sheets write it.
std::string css_font(const view::RunFont& font) {
  // A bold 9-point run gives bold 9pt followed by the face name in quotes; %g drops trailing
  // zeros, so 10.5 gives 10.5pt.
  std::string css = font.bold ? "bold " : "";
  char points[32];
  std::snprintf(points, sizeof points, "%gpt", font.points);
  return css + points + " \"" + std::string(view::face_name(font.face)) + "\"";
}

// The print walk measured with the page's fonts, as the page draws them.
struct PageTextMeasure : view::TextMeasure {
  double width(const view::RunFont& font, const std::string& text) override {
    return page_text_width(css_font(font).c_str(), text.c_str());
  }
  double line_height(const view::RunFont& font) override { return page_line_height(css_font(font).c_str()); }
};

}  // namespace

PageSync::PageSync(Form1& form, Form2Model& form2, Form3Model& form3, Form4Model& form4)
    : form_(form),
      form2_(form2),
      form3_(form3),
      form4_(form4),
      scale_{form.g.Twips_per_px_x, form.g.Twips_per_px_y} {}

// Puts every record back to a value that compares unequal, so the next changes() lists every
// control, card, surface, timer and side window again.
void PageSync::reset() {
  applied_.reset();
  cards_ = {};
  board_revision_ = table_revision_ = ~std::uint64_t{0};
  sprite_known_ = false;
  intervals_ = {-1, -1, -1};
  side_known_ = false;
  form3_openings_ = -1;
  form3_list_size_ = static_cast<std::size_t>(-1);
}

// The scale is read again on each call, so places follow the form's current twips per pixel. The
// controls, cards and menus arrays appear in every reply, possibly empty; the title, board print,
// sprite, timers, side windows and news appear only when they changed.
const std::string& PageSync::changes(const std::vector<std::string>& news) {
  scale_ = {form_.g.Twips_per_px_x, form_.g.Twips_per_px_y};
  out_.clear();
  out_.begin_object();
  write_controls();
  write_board();
  write_menus();
  write_timers();
  write_side_windows();
  write_news(news);
  out_.end_object();
  return out_.text();
}

// With no lines the news key is left out.
void PageSync::write_news(const std::vector<std::string>& lines) {
  if (lines.empty()) return;
  out_.key("news").begin_array();
  for (const std::string& line : lines) out_.value(line);
  out_.end_array();
}

// Labels pass with_size false, so they are sent without width and height.
void PageSync::write_look(const view::Look& look, bool with_size) {
  out_.field("text", look.text).field("visible", look.visible);
  out_.field("face", std::string(view::face_name(look.font.face)))
      .field("points", look.points)
      .field("bold", look.font.bold);
  out_.field("colour", look.text_colour).field("background", look.background);
  out_.field("left", look.place.left).field("top", look.place.top);
  if (with_size) out_.field("width", look.place.width).field("height", look.place.height);
  out_.field("tip", look.tip);
}

void PageSync::write_controls() {
  // The title is listed only when applied_ reports the window changed.
  if (applied_.changed(&form_.Window, form_.Window)) out_.field("title", form_.Window.caption);

  out_.key("controls").begin_array();
  bool frame_changed = false;
  for (const view::MainControl& control : view::kMainControls) {
    const Control& model = form_.*control.model;
    const bool changed = applied_.changed(&model, model);
    // An unplaced option's place follows the frame's width; the frame comes first.
    if (!changed && !(control.kind == view::ControlKind::Option && frame_changed)) continue;
    const view::Look look = view::control_look(control, form_, scale_, frame_width_);
    out_.begin_object().field("id", control.id).field("kind", view::kind_name(control.kind));
    // A shape carries no text or font, only visibility, background colour and place.
    if (control.kind == view::ControlKind::Shape) {
      out_.field("visible", look.visible).field("background", look.background);
      out_.field("left", look.place.left).field("top", look.place.top);
      out_.field("width", look.place.width).field("height", look.place.height);
    } else {
      write_look(look, control.kind != view::ControlKind::Label);
    }
    out_.end_object();
    // Set after the frame is written, so every option later in the same loop is placed against the
    // new width.
    if (control.kind == view::ControlKind::Frame) {
      frame_changed = true;
      frame_width_ = look.place.width;
    }
  }
  // The board is listed apart from the design's controls, with its place converted from twips to
  // pixels.
  if (applied_.changed(&form_.Pic1, form_.Pic1)) {
    const view::PixelRect r = scale_.rect(form_.Pic1);
    out_.begin_object().field("id", "Pic1").field("kind", "board");
    out_.field("visible", form_.Pic1.visible);
    out_.field("left", r.left).field("top", r.top).field("width", r.width).field("height", r.height);
    out_.end_object();
  }
  out_.end_array();
}

void PageSync::write_print(const Surface& surface, double units_per_px_x, double units_per_px_y,
                           const view::FontSpec& font) {
  PageTextMeasure measure;
  out_.begin_object().key("runs").begin_array();
  for (const view::PrintRun& run : view::print_runs(surface.printed, font, units_per_px_x, units_per_px_y, measure)) {
    out_.begin_object().field("text", run.text).field("x", run.x).field("y", run.y);
    out_.field("font", css_font(run.font)).field("height", run.height).field("colour", run.colour);
    out_.field("br", run.line_break).end_object();
  }
  out_.end_array().end_object();
}

void PageSync::write_board() {
  // The board's print is sent only when its revision moved; units of 1 because the board prints in
  // pixels.
  if (form_.Pic1.revision != board_revision_) {
    board_revision_ = form_.Pic1.revision;
    out_.key("boardPrint");
    write_print(form_.Pic1, 1, 1, view::kBoardFont);
  }
  out_.key("cards").begin_array();
  for (int n = 0; n < 101; ++n) {
    const Surface& model = form_.Pic2[static_cast<std::size_t>(n)];
    CardShown now;
    now.rect = view::board_piece_rect(model, view::kCardSize, view::kCardSize);
    now.visible = model.visible;
    now.revision = model.revision;
    // A hidden card is never sent as free.
    now.free = model.visible && form_.card_free(n);
    CardShown& shown = cards_[static_cast<std::size_t>(n)];
    // A card whose place or visibility changed but whose revision did not is sent without its text
    // and print.
    if (now == shown) continue;
    // Taken before shown is overwritten, since it compares against the old revision.
    const bool text_changed = now.revision != shown.revision;
    shown = now;
    out_.begin_object().field("n", n).field("visible", now.visible).field("free", now.free);
    out_.field("name", card_name(form_, n));
    out_.field("left", now.rect.left).field("top", now.rect.top);
    out_.field("width", now.rect.width).field("height", now.rect.height);
    if (text_changed) {
      out_.field("text", card_kanji(form_, n)).key("print");
      write_print(model, 1, 1, view::kCardFont);
    }
    out_.end_object();
  }
  out_.end_array();

  // The sprite rides in full replies too, so a move made during an event is not lost.
  write_sprite();
}

// Returns an empty string when nothing moved, since out_ was just cleared; otherwise an object
// holding only the sprite key.
const std::string& PageSync::sprite_changes() {
  out_.clear();
  const view::PixelRect sprite = view::board_piece_rect(form_.Pic5, view::kSpriteWidth, view::kSpriteHeight);
  if (sprite_known_ && sprite == sprite_rect_ && form_.Pic5.visible == sprite_visible_) return out_.text();
  out_.begin_object();
  write_sprite();
  out_.end_object();
  return out_.text();
}

void PageSync::write_sprite() {
  const view::PixelRect sprite = view::board_piece_rect(form_.Pic5, view::kSpriteWidth, view::kSpriteHeight);
  // The first call always writes the sprite, as nothing has been recorded yet.
  if (!sprite_known_ || sprite != sprite_rect_ || form_.Pic5.visible != sprite_visible_) {
    sprite_known_ = true;
    sprite_rect_ = sprite;
    sprite_visible_ = form_.Pic5.visible;
    out_.key("sprite").begin_object().field("visible", sprite_visible_);
    out_.field("left", sprite.left).field("top", sprite.top);
    out_.field("width", sprite.width).field("height", sprite.height).end_object();
  }
}

void PageSync::write_menus() {
  out_.key("menus").begin_array();
  // Each menu entry is compared through its model's pointer; only changed ones are listed.
  for (const auto& [name, model] : view::menu_controls(form_)) {
    if (!applied_.changed(model, *model)) continue;
    const view::Look look = view::menu_look(*model);
    out_.begin_object().field("id", name).field("text", look.text).field("visible", look.visible).end_object();
  }
  out_.end_array();
}

// All three intervals are sent together whenever any one differs; the -1 start makes the first
// call send them. Timer2 going from 0 to 1000 sends all three, with 1000 second.
void PageSync::write_timers() {
  const std::array<const Timer*, 3> timers = {&form_.Timer1, &form_.Timer2, &form_.Timer3};
  bool changed = false;
  for (std::size_t i = 0; i < 3; ++i) changed = changed || timers[i]->Interval != intervals_[i];
  if (!changed) return;
  out_.key("timers").begin_array();
  for (std::size_t i = 0; i < 3; ++i) {
    intervals_[i] = timers[i]->Interval;
    out_.value(intervals_[i]);
  }
  out_.end_array();
}

// The first call sends both side windows whatever their state.
void PageSync::write_side_windows() {
  const bool first = !side_known_;
  side_known_ = true;
  // The commentary: its remark and picture (a file name of the site's data folder).
  std::string picture = form4_.picture;
  // Only the file name is sent: a path ending in /pics/a.bmp gives a.bmp.
  if (const auto slash = picture.find_last_of('/'); slash != std::string::npos) picture.erase(0, slash + 1);
  const std::string remark = view::caption_text(form4_.Lbl1.caption);
  if (first || remark != form4_text_ || picture != form4_picture_ || form4_.button_help != form4_button_help_) {
    form4_text_ = remark;
    form4_picture_ = picture;
    form4_button_help_ = form4_.button_help;
    out_.key("commentary").begin_object().field("text", remark).field("picture", picture);
    out_.field("buttonHelp", form4_.button_help).end_object();
  }
  if (form2_.Pic1.revision != table_revision_) {
    table_revision_ = form2_.Pic1.revision;
    // The record table prints in twips.
    out_.key("recordTable");
    // With 15 twips a pixel, a run placed 150 twips across lands 10 pixels across.
    write_print(form2_.Pic1, scale_.x, scale_.y, view::kRecordTable.table_font);
  }
  const std::string prompt = view::caption_text(form3_.Lbl1.caption);
  std::string meaning = form3_.Text2;
  meaning = view::caption_text(meaning);
  if (first || form3_.visible != form3_visible_ || form3_.openings != form3_openings_ ||
      prompt != form3_prompt_ || form3_.Text1 != form3_typed_ || meaning != form3_meaning_ ||
      form3_.List1.size() != form3_list_size_) {
    // Taken before the size is recorded below; the list is sent only when its length differs, and
    // always on the first call because the recorded size starts at the largest size_t.
    const bool list_changed = form3_.List1.size() != form3_list_size_;
    form3_visible_ = form3_.visible;
    form3_openings_ = form3_.openings;
    form3_prompt_ = prompt;
    form3_typed_ = form3_.Text1;
    form3_meaning_ = meaning;
    form3_list_size_ = form3_.List1.size();
    out_.key("meaning").begin_object();
    out_.field("visible", form3_.visible).field("openings", form3_.openings);
    out_.field("prompt", prompt).field("typed", form3_.Text1).field("meaning", meaning);
    if (list_changed) {
      out_.key("list").begin_array();
      for (const std::string& item : form3_.List1) out_.value(item);
      out_.end_array();
    }
    out_.end_object();
  }
}

}  // namespace nemoka::web
