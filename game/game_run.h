#pragma once
// The objects of one running game that belong to no front end: the run's values, the models of
// the side windows, and the rules' main window tied to them and to the services a front end
// gives. The desktop's window set, the browser's module and the window tests' fixture each hold
// one, so the rules are wired the same way everywhere.
#include <functional>
#include <memory>
#include <string>

#include "game/form1.h"
#include "game/held_news.h"

namespace nemoka {

struct GameRun {
  Globals g;  // App_dir, Records_dir and the twips per pixel are set before the form is made
  Form2Model form2_model;
  Form3Model form3_model;
  Form4Model form4_model;
  std::unique_ptr<HeldNews> news;  // the services as the rules see them: news held over modal windows
  std::unique_ptr<Form1> form;

  // The rules' main window, on the front end's services (which outlive it), wrapped in news.
  Form1& make_form(Services& services);
  // After make_form: its initialisation by load ("" or why the word data is unusable), then,
  // when that succeeded, its layout for a screen screen_width_twips wide. What load returned.
  std::string load_form(const std::function<std::string(Form1&)>& load, int screen_width_twips);
};

}  // namespace nemoka
