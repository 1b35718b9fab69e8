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
  const view::SplashDesign& design = view::kSplash;
  setWindowTitle(QString::fromUtf8(design.title));
  set_background(this, qcolour(design.background));
  const TwipPlacer place{twips_x, twips_y};

  frame_ = new QWidget(this);
  set_background(frame_, qcolour(design.frame_background));
  place(frame_, design.frame);

  logo_ = new QLabel(frame_);
  logo_->setScaledContents(true);
  place(logo_, design.logo);
  logo_->setPixmap(load_picture(app_dir, kLogoPicture, devicePixelRatioF()));
  logo_->setAccessibleName(QStringLiteral("ネモカⅢ"));

  version_ = new QLabel(QString::fromUtf8(design.version), frame_);
  // A screen reader reads the window by its name and description, not its short labels.
  setAccessibleDescription(QString::fromUtf8(design.version));
  version_->setFont(make_font(design.version_font));
  set_background(version_, qcolour(design.frame_background));
  place(version_, design.version_place);

  frame_->installEventFilter(this);
  logo_->installEventFilter(this);
  version_->installEventFilter(this);

  const QSize outer(place.x(design.outer_width), place.y(design.outer_height));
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
