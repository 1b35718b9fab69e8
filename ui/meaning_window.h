#pragma once
// Form3, "熟語の意味": look an idiom's meaning up by typing it or choosing it from a list.
#include <QDialog>

#include "game/globals.h"
#include "game/side_windows.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace nemoka::ui {

class MeaningWindow : public QDialog {
  Q_OBJECT
 public:
  MeaningWindow(const Globals& g, Form3Model& model, int twips_x, int twips_y);

  // Copies the model onto the widgets and shows or hides the window as the model says.
  void refresh();

  QLabel* prompt() const { return prompt_; }
  QLineEdit* typed() const { return typed_; }
  QListWidget* list() const { return list_; }
  QPlainTextEdit* meaning() const { return meaning_; }
  QPushButton* button() const { return button_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void refresh_widgets();

  const Globals& g_;
  Form3Model& model_;
  QLabel* prompt_;
  QLineEdit* typed_;
  QListWidget* list_;
  QPlainTextEdit* meaning_;
  QPushButton* button_;
  std::string shown_meaning_;
};

}  // namespace nemoka::ui
