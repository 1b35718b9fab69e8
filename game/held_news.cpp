/*
 * Wraps another Services so that lines from the announcer are gathered into held_ while any modal
 * window is open, and news() hands them out only once open_ is back to zero. Each modal call first
 * brings the front end up to date and gathers the pending news. It then raises open_ for the
 * length of the call, and a guard's destructor lowers it again even when the call throws.
 */
#include "game/held_news.h"

namespace nemoka {

void HeldNews::hold() {
  if (!form_) return;
  for (std::string& line : announcer_.news(*form_)) held_.push_back(std::move(line));
}

std::vector<std::string> HeldNews::news() {
  hold();
  if (open_ > 0) return {};
  std::vector<std::string> lines;
  lines.swap(held_);
  return lines;
}

template <typename Open>
auto HeldNews::modal(Open open) {
  if (show_model_) show_model_();
  hold();
  struct Closing {
    int& open;
    ~Closing() { --open; }
  } closing{++open_};
  return open();
}

ModalClose HeldNews::show_commentary_modal() {
  return modal([this] { return inner_.show_commentary_modal(); });
}

void HeldNews::show_record_table_modal() {
  modal([this] { inner_.show_record_table_modal(); });
}

std::string HeldNews::input_box(const std::string& prompt, const std::string& title) {
  return modal([&] { return inner_.input_box(prompt, title); });
}

bool HeldNews::ask_quit() {
  return modal([this] { return inner_.ask_quit(); });
}

void HeldNews::show_close_message() {
  modal([this] { inner_.show_close_message(); });
}

void HeldNews::show_error(const std::string& text) {
  modal([&] { inner_.show_error(text); });
}

}  // namespace nemoka
