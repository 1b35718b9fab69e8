#pragma once
// Form3, "熟語の意味": look an idiom's meaning up by typing it or choosing it from a list.

#include "game/globals.h"
#include "game/side_windows.h"
#include "ui/side_window.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace nemoka::ui {

class SpokenLines;

class MeaningWindow : public SideWindow {
  Q_OBJECT
 public:
  MeaningWindow(const Globals& g, Form3Model& model, int twips_x, int twips_y);

  // Copies the model onto the widgets and shows or hides the window as the model says.
  void refresh();

  // The controls, made on first use.
  QLabel* prompt() { build(); return prompt_; }
  QLineEdit* typed() { build(); return typed_; }
  QListWidget* list() { build(); return list_; }
  QPlainTextEdit* meaning() { build(); return meaning_; }
  QPushButton* button() { build(); return button_; }
  // Where the idiom looked up is said with its reading and meaning, for a screen reader.
  SpokenLines* spoken_lines() { build(); return spoken_; }

  void setVisible(bool visible) override;

 protected:
  void hideEvent(QHideEvent* event) override;

 private:
  // The controls and the idiom list are made when the window is first shown or asked for:
  // most games never open it, and its list alone would load the glyphs of hundreds of kanji.
  void build();
  void refresh_widgets();
  void say_meaning(const QString& meaning);

  const Globals& g_;
  Form3Model& model_;
  int twips_x_, twips_y_;
  QLabel* prompt_ = nullptr;
  QLineEdit* typed_ = nullptr;
  QListWidget* list_ = nullptr;
  QPlainTextEdit* meaning_ = nullptr;
  QPushButton* button_ = nullptr;
  SpokenLines* spoken_ = nullptr;
  std::string shown_meaning_;
  int brought_forward_for_ = 0;  // the opening the window last came to the front for
};

}  // namespace nemoka::ui
