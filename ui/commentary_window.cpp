#include "ui/commentary_window.h"

#include <QLabel>
#include <QPushButton>

#include "ui/data_files.h"
#include "ui/design.h"
#include "ui/widget_look.h"

namespace nemoka::ui {

CommentaryWindow::CommentaryWindow(const Form4Model& model, int twips_x, int twips_y)
    : SideWindow(QString::fromUtf8(view::kCommentary.title),
                 QSize(view::kCommentary.outer_width, view::kCommentary.outer_height)),
      model_(model) {
  const view::CommentaryDesign& design = view::kCommentary;
  set_background(this, qcolour(design.background));
  const TwipPlacer place{twips_x, twips_y};

  remark_ = make_text_label(this, design.remark_font, qcolour(design.remark_background),
                            qcolour(design.remark_text));
  place(remark_, design.remark);

  picture_ = new QLabel(this);
  picture_->setAlignment(Qt::AlignCenter);
  place(picture_, design.picture);

  button_ = make_button(this, QString::fromUtf8(design.button), design.button_font,
                        qcolour(design.button_colour));
  place(button_, design.button_place);
  connect(button_, &QPushButton::clicked, this, &QDialog::accept);
}

void CommentaryWindow::refresh() {
  const QString remark = QString::fromStdString(model_.Lbl1.caption);
  remark_->setText(QString(remark).replace(QLatin1Char('\r'), QLatin1Char('\n')));
  // A screen reader reads a window that opens by its name and description, and passes over
  // its labels of fewer than three words, as a Japanese sentence without blanks counts: the
  // remark is the window's description.
  // What the button does, when it ends the program, is said with it: a screen reader may read
  // the window and pass over the button that has the focus.
  QString description = QString(remark).replace(QLatin1Char('\r'), QChar(0x3000));
  if (!model_.button_help.empty()) description += QChar(0x3000) + QString::fromStdString(model_.button_help);
  setAccessibleDescription(description);
  button_->setAccessibleDescription(QString::fromStdString(model_.button_help));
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
