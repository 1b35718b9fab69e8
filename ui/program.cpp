#include "ui/program.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <cstdio>
#include <cstdlib>

#include "game/form1.h"
#include "ui/commentary_window.h"
#include "ui/data_files.h"
#include "ui/design.h"
#include "ui/main_window.h"
#include "ui/meaning_window.h"
#include "ui/qt_services.h"
#include "ui/record_table_window.h"
#include "ui/single_instance.h"
#include "ui/sound_player.h"
#include "ui/splash_window.h"
#include "ui/window_geometry.h"

namespace nemoka::ui {

int run_program(int argc, char** argv) {
  QApplication app(argc, argv);
  install_font_substitutions();  // before any widget picks its font

  QLockFile lock(lock_file_path());
  if (!take_single_instance_lock(lock)) {
    show_already_running();
    return 0;
  }

  const QString app_dir = QDir(QCoreApplication::applicationDirPath()).absolutePath() + QLatin1Char('/');
  const QScreen* screen = QGuiApplication::primaryScreen();
  Globals g;
  g.App_dir = app_dir.toStdString();
  g.Twips_per_px_x = static_cast<std::int16_t>(twips_per_pixel(screen->logicalDotsPerInchX()));
  g.Twips_per_px_y = static_cast<std::int16_t>(twips_per_pixel(screen->logicalDotsPerInchY()));
  const int tx = g.Twips_per_px_x, ty = g.Twips_per_px_y;

  const QPixmap icon = load_picture(app_dir, kIconPicture, 1.0);
  if (!icon.isNull()) QApplication::setWindowIcon(QIcon(icon));

  Form2Model form2_model;
  Form3Model form3_model;
  Form4Model form4_model;
  RecordTableWindow form2(form2_model, tx, ty);
  MeaningWindow form3(g, form3_model, tx, ty);
  CommentaryWindow form4(form4_model, tx, ty);

  SoundPlayer sound(app_dir);
  QtServices services(sound, form4, form2, [&lock] {
    // Ends at once: no handler, destructor or close event runs after this.
    lock.unlock();
    std::fflush(nullptr);
    std::_Exit(0);
  });

  {
    SplashWindow splash(app_dir, tx, ty);
    splash.exec();
  }

  Form1 form(g, services, form2_model, form3_model, form4_model);
  const std::string error = form.Form_Load(app_dir.toStdString(), static_cast<float>(tx));
  if (!error.empty()) {
    services.show_error(error);
    return 1;
  }
  form.Layout_Form1(screen->geometry().width() * tx);

  MainWindow window(form, form3, app_dir, tx, ty);
  services.set_dialog_parent(&window);
  window.sync();
  window.show();
  return app.exec();
}

}  // namespace nemoka::ui
