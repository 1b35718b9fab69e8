#include "ui/commentary_window.h"

#include <QLabel>
#include <QPushButton>

#include "ui/data_files.h"
#include "ui/design.h"
#include "ui/widget_look.h"

namespace nemoka::ui {

namespace {
const QSize kOuter(320, 240);
}

CommentaryWindow::CommentaryWindow(const Form4Model& model, int twips_x, int twips_y)
    : SideWindow(QStringLiteral("情報"), kOuter), model_(model) {
  set_background(this, kYellow);
  const TwipPlacer place{twips_x, twips_y};

  remark_ = make_text_label(this, {kPGothic, 18, true}, Qt::white, kBlue);
  place(remark_, 480, 120, 2535, 2280);

  picture_ = new QLabel(this);
  picture_->setAlignment(Qt::AlignCenter);
  place(picture_, 3000, 0, 1815, 2535);

  button_ = make_button(this, QStringLiteral("ここを押す"), {kPGothic, 15.75, true}, kLightOrange);
  place(button_, 1320, 2520, 1815, 615);
  connect(button_, &QPushButton::clicked, this, &QDialog::accept);
}

void CommentaryWindow::refresh() {
  const QString remark = QString::fromStdString(model_.Lbl1.caption);
  remark_->setText(QString(remark).replace(QLatin1Char('\r'), QLatin1Char('\n')));
  // A screen reader reads a window that opens by its name and description, and passes over
  // its labels of fewer than three words, as a Japanese sentence without blanks counts: the
  // remark is the window's description.
  setAccessibleDescription(QString(remark).replace(QLatin1Char('\r'), QChar(0x3000)));
  const QString path = QString::fromStdString(model_.picture);
  if (path != shown_picture_) {
    shown_picture_ = path;
    QPixmap pixmap = load_picture_path(path, devicePixelRatioF());
    if (!pixmap.isNull()) {
      const qreal dpr = pixmap.devicePixelRatio();
      pixmap = pixmap.scaled(picture_->size() * dpr, Qt::KeepAspectRatio, Qt::SmoothTransformation);
      pixmap.setDevicePixelRatio(dpr);
    }
    picture_->setPixmap(pixmap);
  }
}

ModalClose CommentaryWindow::run_modal() {
  refresh();
  button_->setFocus();
  return exec() == QDialog::Accepted ? ModalClose::Button : ModalClose::CloseBox;
}

}  // namespace nemoka::ui
