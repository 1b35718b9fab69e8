/*
 * Builds the game's objects in a fixed order. The side windows, the sound and the services come
 * first. Then comes the main form, which is made with the services, and last the Qt main window,
 * which needs the form and the meaning window.
 */
#include "ui/window_set.h"

namespace nemoka::ui {

void WindowSet::make_side_windows(std::function<void()> end_program) {
  if (services) return;
  const QString app_dir = QString::fromStdString(g.App_dir);
  const int tx = g.Twips_per_px_x, ty = g.Twips_per_px_y;
  form2 = std::make_unique<RecordTableWindow>(form2_model, tx, ty);
  form3 = std::make_unique<MeaningWindow>(g, form3_model, tx, ty);
  form4 = std::make_unique<CommentaryWindow>(form4_model, tx, ty);
  sound = std::make_unique<SoundPlayer>(app_dir);
  // The services are given the sound and two of the windows, so those are made before them.
  services = std::make_unique<QtServices>(*sound, *form4, *form2, std::move(end_program));
  news = std::make_unique<HeldNews>(*services);
}

std::string WindowSet::make_main_window(const std::function<std::string(Form1&)>& load,
                                        int screen_width_px) {
  const int tx = g.Twips_per_px_x, ty = g.Twips_per_px_y;
  make_form(*services);
  const std::string error = load_form(load, screen_width_px * tx);
  if (!error.empty()) return error;
  window = std::make_unique<MainWindow>(*form, *form3, QString::fromStdString(g.App_dir), tx, ty);
  // Dialogs and the news' show model are tied to the main window only once it exists.
  services->set_dialog_parent(window.get());
  news->set_show_model([w = window.get()] { w->sync_before_modal(); });
  window->set_news(*news);
  window->sync();
  return {};
}

}  // namespace nemoka::ui
