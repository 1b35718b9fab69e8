#pragma once
// What the page must change after an event, as JSON: the main window's controls resolved
// against the design (view/), the cards, the sprite, the print on the surfaces, the timers,
// the menus and the side windows. Only what changed since the last call is listed.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/form1.h"
#include "view/applied.h"
#include "view/looks.h"
#include "web/binding/json_writer.h"

namespace nemoka::web {

class PageSync {
 public:
  PageSync(Form1& form, Form2Model& form2, Form3Model& form3, Form4Model& form4);

  // The changes since the previous call (everything on the first), as a JSON object, with the
  // lines a screen reader is to hear now.
  const std::string& changes(const std::vector<std::string>& news = {});
  // The wandering picture's change alone ("" when it did not move): its tick, ten times a
  // second, changes nothing else, and comparing every control each time would be most of
  // what the game costs while played.
  const std::string& sprite_changes();
  // The next call lists everything again (a page that was rebuilt).
  void reset();

 private:
  struct CardShown {
    view::PixelRect rect;
    bool visible = false;
    std::uint64_t revision = ~std::uint64_t{0};
    bool free = false;
    bool operator==(const CardShown&) const = default;
  };

  void write_controls();
  void write_board();
  void write_menus();
  void write_timers();
  void write_side_windows();
  void write_news(const std::vector<std::string>& news);
  // A print list as the runs the page places (view/print_runs), measured with its fonts.
  void write_print(const Surface& surface, double units_per_px_x, double units_per_px_y, const view::FontSpec& font);
  void write_look(const view::Look& look, bool with_size);
  void write_sprite();

  Form1& form_;
  Form2Model& form2_;
  Form3Model& form3_;
  Form4Model& form4_;
  view::TwipScale scale_;
  view::AppliedControls applied_;
  JsonWriter out_;

  std::array<CardShown, 101> cards_{};
  std::uint64_t board_revision_ = ~std::uint64_t{0};
  std::uint64_t table_revision_ = ~std::uint64_t{0};
  view::PixelRect sprite_rect_{};
  bool sprite_visible_ = false, sprite_known_ = false;
  std::array<int, 3> intervals_{-1, -1, -1};
  int frame_width_ = 0;
  // The side windows as last listed.
  bool form3_visible_ = false, side_known_ = false;
  int form3_openings_ = -1;
  std::string form4_text_, form4_picture_, form4_button_help_, form3_prompt_, form3_typed_, form3_meaning_;
  std::size_t form3_list_size_ = static_cast<std::size_t>(-1);
};

}  // namespace nemoka::web
