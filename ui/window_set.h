#pragma once
// Every object of a running game, made and tied together in one place: the values of the
// run, the models of the side windows, the side windows themselves, the sound, the services
// the rules call, the rules' main window and the Qt window that shows it. The program and the
// window tests make them the same way.
#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "game/form1.h"
#include "game/held_news.h"
#include "ui/commentary_window.h"
#include "ui/main_window.h"
#include "ui/meaning_window.h"
#include "ui/qt_services.h"
#include "ui/record_table_window.h"
#include "ui/sound_player.h"

namespace nemoka::ui {

struct WindowSet {
  Globals g;  // App_dir and the twips per pixel are set before anything is made
  Form2Model form2_model;
  Form3Model form3_model;
  Form4Model form4_model;
  std::unique_ptr<RecordTableWindow> form2;
  std::unique_ptr<MeaningWindow> form3;
  std::unique_ptr<CommentaryWindow> form4;
  std::unique_ptr<SoundPlayer> sound;
  std::unique_ptr<QtServices> services;
  std::unique_ptr<HeldNews> news;  // the services as the rules see them: news held over modal windows
  std::unique_ptr<Form1> form;
  std::unique_ptr<MainWindow> window;

  // The side windows (hidden), the sound and the services; end_program ends the process.
  // Does nothing once they exist.
  void make_side_windows(std::function<void()> end_program);

  // After make_side_windows: the rules' main window, loaded by load (which returns "" or why
  // the word data is unusable), laid out for a screen of screen_width_px, then the Qt window
  // that shows it, showing the model. Returns what load returned; nothing more is made when
  // it is not "".
  std::string make_main_window(const std::function<std::string(Form1&)>& load,
                               int screen_width_px);
};

}  // namespace nemoka::ui
