#pragma once
// When the game's news is said: a screen reader reads a modal window as it opens, and news
// said at that moment is cut short by that reading or cuts it. So the news found as a modal
// window opens, and while it is open, is held and said once, after the last window has closed.
// Both front ends go through this wrapper of their services; it alone decides that.
#include <functional>
#include <string>
#include <vector>

#include "game/announcements.h"
#include "game/services.h"

namespace nemoka {

class Form1;

class HeldNews : public Services {
 public:
  explicit HeldNews(Services& inner) : inner_(inner) {}

  // The main window whose news is told; nothing is told before it is set.
  void watch(const Form1& form) { form_ = &form; }
  // Brings the front end up to date before a modal window opens (the handler that opens it
  // has changed the main window already).
  void set_show_model(std::function<void()> show_model) { show_model_ = std::move(show_model); }

  // The lines to say now, in order: those held over the windows just closed, then what is new.
  // Empty while a modal window is open (what is new then is held). Call it after every event.
  std::vector<std::string> news();

  bool modal_open() const { return open_ > 0; }

  void play_sound(const std::string& name) override { inner_.play_sound(name); }
  ModalClose show_commentary_modal() override;
  void show_record_table_modal() override;
  std::string input_box(const std::string& prompt, const std::string& title) override;
  bool ask_quit() override;
  void show_close_message() override;
  void show_error(const std::string& text) override;
  void end_program() override { inner_.end_program(); }
  std::string today_short_date() override { return inner_.today_short_date(); }
  double random() override { return inner_.random(); }

 private:
  // Shows the model, holds its news, and opens the window.
  template <typename Open>
  auto modal(Open open);
  void hold();

  Services& inner_;
  const Form1* form_ = nullptr;
  std::function<void()> show_model_;
  Announcer announcer_;
  std::vector<std::string> held_;
  int open_ = 0;  // modal windows open now, one inside another
};

}  // namespace nemoka
