#include "ui/splash_window.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

#include "ui/data_files.h"
#include "ui/design.h"
#include "ui/widget_look.h"
#include "ui/window_geometry.h"

namespace nemoka::ui {

SplashWindow::SplashWindow(const QString& app_dir, int twips_x, int twips_y, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setWindowTitle(QStringLiteral("ネモカⅢ"));
  set_background(this, kOlive);
  const TwipPlacer place{twips_x, twips_y};

  frame_ = new QWidget(this);
  set_background(frame_, Qt::white);
  place(frame_, 150, 60, 7080, 4050);

  logo_ = new QLabel(frame_);
  logo_->setScaledContents(true);
  place(logo_, 0, 120, 6855, 3705);
  logo_->setPixmap(load_picture(app_dir, kLogoPicture, devicePixelRatioF()));
  logo_->setAccessibleName(QStringLiteral("ネモカⅢ"));

  version_ = new QLabel(QStringLiteral("Ver.1.3.4"), frame_);
  version_->setFont(make_font({kPGothic, 14.25, true}));
  set_background(version_, Qt::white);
  place(version_, 720, 3600, 1815, 375);

  frame_->installEventFilter(this);
  logo_->installEventFilter(this);
  version_->installEventFilter(this);

  const QSize outer(place.x(7380), place.y(4245));
  setFixedSize(outer);
  move(centred_on_screen(this, outer));
}

bool SplashWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    // The version label lies in the frame but does not close the window.
    if (watched != version_) accept();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void SplashWindow::keyPressEvent(QKeyEvent* event) {
  // Every key that types a character closes it, Esc and Enter included.
  if (!event->text().isEmpty()) accept();
  else QDialog::keyPressEvent(event);
}

}  // namespace nemoka::ui
