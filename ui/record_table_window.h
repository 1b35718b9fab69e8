#pragma once
// Form2, the record table "成績表": the table the rules printed, and a close button.
#include <vector>

#include "game/side_windows.h"
#include "ui/printed_lines.h"
#include "ui/side_window.h"

class QPushButton;

namespace nemoka::ui {

// The table's picture box: draws Form2's print list, whose unit is the twip.
class TablePicture : public QWidget {
  Q_OBJECT
 public:
  TablePicture(int twips_x, int twips_y, QWidget* parent);
  void show_print(const Surface& surface);
  QString printed_text() const;
  std::vector<PrintedLine> lines() const;  // what is printed, line by line, in pixels

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  int twips_x_, twips_y_;
  std::vector<PrintItem> printed_;
};

class RecordTableWindow : public SideWindow {
  Q_OBJECT
 public:
  RecordTableWindow(const Form2Model& model, int twips_x, int twips_y);

  // Shows the table modally until the button or the close box hides it.
  void run_modal();
  void refresh();

  TablePicture* table() const { return table_; }
  QPushButton* button() const { return button_; }

 private:
  const Form2Model& model_;
  TablePicture* table_;
  QPushButton* button_;
};

}  // namespace nemoka::ui
