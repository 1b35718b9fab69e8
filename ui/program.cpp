#include "ui/program.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <memory>
#include <cstdio>
#include <cstdlib>

#include "game/form1.h"
#include "records/folders.h"
#include "ui/accessibility.h"
#include "ui/commentary_window.h"
#include "ui/data_files.h"
#include "ui/design.h"
#include "ui/lean_style.h"
#include "ui/main_window.h"
#include "ui/meaning_window.h"
#include "ui/qt_services.h"
#include "ui/record_table_window.h"
#include "ui/single_instance.h"
#include "ui/sound_player.h"
#include "ui/splash_window.h"
#include "ui/window_geometry.h"

namespace nemoka::ui {

namespace {

// The window icon in the sizes title bars and task switchers use. The 256-pixel drawing is
// left out: the icon's pixmaps live as long as the program, and that one alone is 256 KB.
QIcon app_icon(const QString& app_dir) {
  QIcon icon;
  for (const char* name : {"icon-16.png", "icon-32.png", "icon-48.png", "icon-64.png",
                           "icon-128.png"}) {
    const QString path = find_file(app_dir, QString::fromLatin1(name));
    // addFile would probe every image plugin for the format; the reader is told it.
    const QImage image = read_image(path);
    if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
  }
  return icon;
}

}  // namespace

int run_program(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setStyle(make_lean_style());  // the application takes it over
  install_fonts();  // before any widget picks its font
  install_accessibility();       // before a tool asks for any window

  QLockFile lock(lock_file_path());
  if (!take_single_instance_lock(lock)) {
    show_already_running();
    return 0;
  }

  const DataFolder data = find_data_folder(
      QDir(QCoreApplication::applicationDirPath()).absolutePath().toStdString(),
      NEMOKA_DATA_FROM_BIN);
  if (data.dir.empty()) {
    const std::string message = data_not_found_message(data);
    std::fprintf(stderr, "nemoka: %s\n", message.c_str());
    QMessageBox box(QMessageBox::Critical, QStringLiteral("ネモカⅢ"), QString::fromStdString(message),
                    QMessageBox::Ok);
    box.exec();
    return 1;
  }
  const RecordsFolder records = choose_records_folder(data, PlayerEnvironment::current());
  if (!records.problem.empty()) std::fprintf(stderr, "nemoka: %s\n", records.problem.c_str());

  const QString app_dir = QString::fromStdString(data.dir);
  const QScreen* screen = QGuiApplication::primaryScreen();
  Globals g;
  g.App_dir = data.dir;
  g.Records_dir = records.dir;
  g.Twips_per_px_x = static_cast<std::int16_t>(twips_per_pixel(screen->logicalDotsPerInchX()));
  g.Twips_per_px_y = static_cast<std::int16_t>(twips_per_pixel(screen->logicalDotsPerInchY()));
  const int tx = g.Twips_per_px_x, ty = g.Twips_per_px_y;

  // The splash first: the side windows, the icon and the sound are made while it shows, so
  // the player sees a window as early as possible. They are hidden and in place before the
  // main window exists.
  Form2Model form2_model;
  Form3Model form3_model;
  Form4Model form4_model;
  std::unique_ptr<RecordTableWindow> form2;
  std::unique_ptr<MeaningWindow> form3;
  std::unique_ptr<CommentaryWindow> form4;
  std::unique_ptr<SoundPlayer> sound;
  std::unique_ptr<QtServices> services;
  const auto make_side_windows = [&] {
    if (services) return;
    form2 = std::make_unique<RecordTableWindow>(form2_model, tx, ty);
    form3 = std::make_unique<MeaningWindow>(g, form3_model, tx, ty);
    form4 = std::make_unique<CommentaryWindow>(form4_model, tx, ty);
    sound = std::make_unique<SoundPlayer>(app_dir);
    services = std::make_unique<QtServices>(*sound, *form4, *form2, [&lock] {
      // Ends at once: no handler, destructor or close event runs after this.
      lock.unlock();
      std::fflush(nullptr);
      std::_Exit(0);
    });
    QApplication::setWindowIcon(app_icon(app_dir));
  };
  {
    SplashWindow splash(app_dir, tx, ty);
    QTimer::singleShot(50, &splash, make_side_windows);  // once the splash is painted
    splash.exec();
  }
  make_side_windows();

  Form1 form(g, *services, form2_model, form3_model, form4_model);
  const std::string error = form.Form_Load(app_dir.toStdString(), static_cast<float>(tx));
  if (!error.empty()) {
    services->show_error(error);
    return 1;
  }
  form.Layout_Form1(screen->geometry().width() * tx);

  MainWindow window(form, *form3, app_dir, tx, ty);
  services->set_dialog_parent(&window);
  services->set_show_model([&window] { window.sync(); });
  window.sync();
  window.show();
  return app.exec();
}

}  // namespace nemoka::ui
