#include "ui/program.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>

#include "records/folders.h"
#include "records/idiom_notebook.h"
#include "records/records_start.h"
#include "records/run_lock.h"
#include "ui/accessibility.h"
#include "ui/data_files.h"
#include "ui/design.h"
#include "ui/lean_style.h"
#include "ui/qt_services.h"
#include "ui/single_instance.h"
#include "ui/splash_window.h"
#include "ui/window_geometry.h"
#include "ui/window_set.h"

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

// A message about the records, before any window of the game; the game goes on after it.
void tell_at_start(const std::string& text) {
  std::fprintf(stderr, "nemoka: %s\n", text.c_str());
  QMessageBox box(QMessageBox::Warning, QString::fromUtf8(kMessageTitle),
                  QString::fromStdString(text), QMessageBox::Ok);
  box.exec();
}

}  // namespace

int run_program(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setStyle(make_lean_style());  // the application takes it over
  install_fonts();  // before any widget picks its font
  install_accessibility();       // before a tool asks for any window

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
  const std::string guarded_dir = records.kept ? records.dir : std::string();
  std::optional<RunLock> lock;
  lock.emplace(RunLock::take(guarded_dir, fallback_lock_path().toStdString()));
  if (lock->another_copy_runs()) {
    show_already_running(guarded_dir);
    return 0;
  }
  RecordsStart start = prepare_records(records, date_stamp(std::time(nullptr)));
  const bool notebook_kept = prepare_notebook(records, date_stamp(std::time(nullptr)), start);
  if (!records.kept) tell_at_start(records_not_kept_message(records));
  std::vector<std::string> notices = lock->notices();
  notices.insert(notices.end(), start.notices.begin(), start.notices.end());
  if (!notices.empty()) {
    std::string text;
    for (const std::string& notice : notices) text += (text.empty() ? "" : "\n\n") + notice;
    tell_at_start(text);
  }

  const QString app_dir = QString::fromStdString(data.dir);
  const QScreen* screen = QGuiApplication::primaryScreen();
  WindowSet set;
  Globals& g = set.g;
  g.App_dir = data.dir;
  g.Records_dir = records.dir;
  g.Records_kept = records.kept && start.can_save;
  g.Records_not_saved = start.not_saved;
  g.Notebook_kept = notebook_kept;
  g.Twips_per_px_x = static_cast<std::int16_t>(twips_per_pixel(screen->logicalDotsPerInchX()));
  g.Twips_per_px_y = static_cast<std::int16_t>(twips_per_pixel(screen->logicalDotsPerInchY()));
  const int tx = g.Twips_per_px_x, ty = g.Twips_per_px_y;

  // The splash first: the side windows, the icon and the sound are made while it shows, so
  // the player sees a window as early as possible. They are hidden and in place before the
  // main window exists.
  const auto make_side_windows = [&] {
    if (set.services) return;
    set.make_side_windows([&lock] {
      // Ends at once: no handler, destructor or close event runs after this.
      lock->release();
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

  const std::string error = set.make_main_window(
      [&](Form1& form) { return form.Form_Load(data.dir, static_cast<float>(tx)); },
      screen->geometry().width());
  if (!error.empty()) {
    set.services->show_error(error);
    return 1;
  }
  set.window->show();
  return app.exec();
}

}  // namespace nemoka::ui
