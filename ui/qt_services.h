#pragma once
// What the rules ask of the toolkit, done with Qt.
#include <QPointer>
#include <QWidget>
#include <functional>

#include "game/random_source.h"
#include "game/services.h"
#include "view/design.h"

namespace nemoka::ui {

class CommentaryWindow;
class RecordTableWindow;
class SoundPlayer;

class QtServices : public Services {
 public:
  // end_now ends the process; tests hand in their own.
  QtServices(SoundPlayer& sound, CommentaryWindow& commentary, RecordTableWindow& records,
             std::function<void()> end_now);

  // The window the message boxes belong to (the main window once it exists).
  void set_dialog_parent(QWidget* parent) { parent_ = parent; }

  void play_sound(const std::string& name) override;
  ModalClose show_commentary_modal() override;
  void show_record_table_modal() override;
  std::string input_box(const std::string& prompt, const std::string& title) override;
  bool ask_quit() override;
  void show_close_message() override;
  void show_error(const std::string& text) override;
  void end_program() override;
  std::string today_short_date() override;
  double random() override;

 private:
  SoundPlayer& sound_;
  CommentaryWindow& commentary_;
  RecordTableWindow& records_;
  std::function<void()> end_now_;
  QPointer<QWidget> parent_;
  RandomSource random_;
};

// The title of the program's own message boxes.
inline const char* const kMessageTitle = view::kMessageTitle;

}  // namespace nemoka::ui
