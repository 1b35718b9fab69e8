#pragma once
// The services the rules ask for, provided by the page: sound through Web Audio, the modal
// windows as dialogs the module waits on (the page's timers keep calling in meanwhile, as a
// nested event loop does on the desktop), the date, and the run's random generator.
#include <cstdint>
#include <string>

#include "game/random_source.h"
#include "game/services.h"

namespace nemoka::web {

class WebServices : public Services {
 public:
  explicit WebServices(std::uint64_t seed);

  void play_sound(const std::string& name) override;
  ModalClose show_commentary_modal() override;
  void show_record_table_modal() override;
  std::string input_box(const std::string& prompt, const std::string& title) override;
  bool ask_quit() override;
  void show_close_message() override;
  void show_error(const std::string& text) override;
  void end_program() override;
  std::string today_short_date() override;
  double random() override { return random_.next(); }

 private:
  RandomSource random_;
};

}  // namespace nemoka::web
