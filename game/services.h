#pragma once
// What the rules ask of the toolkit and the operating system. The Qt program implements it;
// tests use a scripted fake.
#include <string>

namespace nemoka {

enum class ModalClose { Button, CloseBox };

class Services {
 public:
  virtual ~Services() = default;

  // Play_sound(name, 0): plays App_dir + name without waiting; "" stops the sound playing.
  virtual void play_sound(const std::string& name) = 0;

  // Shows the commentary window (Form4) modally; returns how it was closed. Timer ticks may
  // arrive while it is open.
  virtual ModalClose show_commentary_modal() = 0;

  // Shows the record table window (Form2) modally until it is hidden.
  virtual void show_record_table_modal() = 0;

  // The input box: the text typed, "" when cancelled.
  virtual std::string input_box(const std::string& prompt, const std::string& title) = 0;

  // The quit question ("ネモカをやめますか？", Yes/No, No default): true for Yes.
  virtual bool ask_quit() = 0;

  // The message shown when the main window is closed ("ネモカを終了します。", OK).
  virtual void show_close_message() = 0;

  // Tells the player something went wrong (for example the records could not be saved).
  virtual void show_error(const std::string& text) = 0;

  // Ends the program at once: no further handler runs. The caller returns right after.
  virtual void end_program() = 0;

  // Today's date in the user's short date form.
  virtual std::string today_short_date() = 0;

  // A random number in [0, 1) from the one generator seeded at start-up.
  virtual double random() = 0;
};

}  // namespace nemoka
