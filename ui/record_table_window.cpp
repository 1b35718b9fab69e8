/*
 * TablePicture keeps a copy of a surface's print list and paints it in twip units with
 * paint_print_list. lines() lays out the same list as text lines for assistive tools.
 * RecordTableWindow places the picture and a close button by its design and draws the table from
 * the model's Pic1 on each refresh. run_modal refreshes, gives the button focus and blocks until
 * the button accepts the dialog.
 */
#include "ui/record_table_window.h"

#include <QPainter>
#include <QPushButton>

#include "ui/accessibility.h"
#include "ui/design.h"
#include "ui/print_list.h"
#include "ui/widget_look.h"

namespace nemoka::ui {

namespace {
// Painting and line layout use this one font, so the lines read out match the lines drawn.
const FontSpec& kTableFont = view::kRecordTable.table_font;
}  // namespace

TablePicture::TablePicture(int twips_x, int twips_y, QWidget* parent)
    : QWidget(parent), twips_x_(twips_x), twips_y_(twips_y) {
  set_background(this, qcolour(view::kRecordTable.table_background));
}

void TablePicture::show_print(const Surface& surface) {
  // The list is copied, so the model can change without redrawing. update() only schedules a
  // repaint, and printed_text_changed is told of the new text.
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
    : SideWindow(QString::fromUtf8(view::kRecordTable.title),
                 QSize(view::kRecordTable.outer_width, view::kRecordTable.outer_height)),
      model_(model) {
  const view::RecordTableDesign& design = view::kRecordTable;
  set_background(this, qcolour(design.background));
  const TwipPlacer place{twips_x, twips_y};

  table_ = new TablePicture(twips_x, twips_y, this);
  table_->setGeometry(place.x(design.table_left), place.y(design.table_top), design.table_width,
                      design.table_height);

  button_ = make_button(this, QString::fromUtf8(design.button), design.button_font,
                        qcolour(design.button_colour));
  button_->setGeometry(design.button_left, design.button_top, place.x(design.button_width),
                       place.y(design.button_height));
  // accept ends the exec loop started in run_modal.
  connect(button_, &QPushButton::clicked, this, &QDialog::accept);
}

void RecordTableWindow::refresh() { table_->show_print(model_.Pic1); }

void RecordTableWindow::run_modal() {
  refresh();
  // With focus on the button, Enter or Space closes the table at once.
  button_->setFocus();
  exec();
}

}  // namespace nemoka::ui
