#pragma once
// Form4, the commentary "情報": the character's picture, the remark and one button.

#include "game/services.h"
#include "game/side_windows.h"
#include "ui/side_window.h"

class QLabel;
class QPushButton;

namespace nemoka::ui {

class CommentaryWindow : public SideWindow {
  Q_OBJECT
 public:
  CommentaryWindow(const Form4Model& model, int twips_x, int twips_y);

  // Shows the model's picture and remark modally; timer ticks go on meanwhile.
  ModalClose run_modal();
  void refresh();

  QLabel* remark() const { return remark_; }
  QLabel* picture() const { return picture_; }
  QPushButton* button() const { return button_; }

 private:
  const Form4Model& model_;
  QLabel* remark_;
  QLabel* picture_;
  QPushButton* button_;
  QString shown_picture_;
};

}  // namespace nemoka::ui
