#include "ui/record_table_window.h"

#include <QPainter>
#include <QPushButton>

#include "ui/accessibility.h"
#include "ui/design.h"
#include "ui/print_list.h"
#include "ui/widget_look.h"

namespace nemoka::ui {

namespace {
const QSize kOuter(640, 460);
const FontSpec kTableFont{kPGothic, 15, true};
}  // namespace

TablePicture::TablePicture(int twips_x, int twips_y, QWidget* parent)
    : QWidget(parent), twips_x_(twips_x), twips_y_(twips_y) {
  set_background(this, kTableGreen);
}

void TablePicture::show_print(const Surface& surface) {
  printed_ = surface.printed;
  update();
  printed_text_changed(this);
}

QString TablePicture::printed_text() const { return print_list_text(printed_); }

std::vector<PrintedLine> TablePicture::lines() const {
  return printed_lines(printed_, kTableFont, twips_x_, twips_y_);
}

void TablePicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paint_print_list(painter, printed_, kTableFont, twips_x_, twips_y_);
}

RecordTableWindow::RecordTableWindow(const Form2Model& model, int twips_x, int twips_y)
    : SideWindow(QStringLiteral("成績表"), kOuter), model_(model) {
  set_background(this, kButtonGrey);
  const TwipPlacer place{twips_x, twips_y};

  table_ = new TablePicture(twips_x, twips_y, this);
  table_->setGeometry(place.x(200), place.y(360), 480, 360);

  button_ = make_button(this, QStringLiteral("閉 じ る"), {kPGothic, 20.25, true}, kButtonGrey);
  button_->setGeometry(200, 385, place.x(2655), place.y(615));
  connect(button_, &QPushButton::clicked, this, &QDialog::accept);
}

void RecordTableWindow::refresh() { table_->show_print(model_.Pic1); }

void RecordTableWindow::run_modal() {
  refresh();
  button_->setFocus();
  exec();
}

}  // namespace nemoka::ui
