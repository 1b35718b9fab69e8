/*
 * Builds the main window over the side-window models, with the front end's services wrapped in
 * HeldNews, and lays it out only when loading succeeded.
 */
#include "game/game_run.h"

namespace nemoka {

Form1& GameRun::make_form(Services& services) {
  news = std::make_unique<HeldNews>(services);
  form = std::make_unique<Form1>(g, *news, form2_model, form3_model, form4_model);
  news->watch(*form);
  return *form;
}

std::string GameRun::load_form(const std::function<std::string(Form1&)>& load, int screen_width_twips) {
  std::string error = load(*form);
  if (error.empty()) form->Layout_Form1(screen_width_twips);
  return error;
}

}  // namespace nemoka
