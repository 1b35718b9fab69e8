#pragma once
// "熟語帳": every idiom with its mark and counts, sorted and filtered as the player chooses,
// and the chosen idiom's reading and meaning. The rows come from view/notebook_rows.h.
#include "game/globals.h"
#include "ui/side_window.h"
#include "view/notebook_rows.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace nemoka::ui {

class NotebookWindow : public SideWindow {
  Q_OBJECT
 public:
  explicit NotebookWindow(const Globals& g);

  // Reads the notebook anew: called each time the window is opened.
  void refresh();

  QLabel* summary() const { return summary_; }
  QComboBox* sort() const { return sort_; }
  QComboBox* filter() const { return filter_; }
  QTreeWidget* rows() const { return rows_; }
  QPlainTextEdit* meaning() const { return meaning_; }

 private:
  void fill_rows();
  void show_meaning();

  const Globals& g_;
  QLabel* summary_ = nullptr;
  QComboBox* sort_ = nullptr;
  QComboBox* filter_ = nullptr;
  QTreeWidget* rows_ = nullptr;
  QPlainTextEdit* meaning_ = nullptr;
  QPushButton* close_ = nullptr;
};

}  // namespace nemoka::ui
