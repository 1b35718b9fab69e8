#pragma once
// A whole game window with its side windows, on fixture word data in a temporary program
// folder; ending the program is recorded instead of done.
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <vector>
#include <memory>

#include "game/form1.h"
#include "ui/commentary_window.h"
#include "ui/main_window.h"
#include "ui/meaning_window.h"
#include "ui/splash_window.h"
#include "ui/qt_services.h"
#include "ui/record_table_window.h"
#include "ui/sound_player.h"

namespace nemoka::ui::test {

// 260 distinct four-kanji words; the first ones are real idioms with meanings.
WordData fixture_words();

struct Game {
  explicit Game(int twips = 15);

  QTemporaryDir dir;
  QString app_dir;
  Globals g;
  Form2Model form2_model;
  Form3Model form3_model;
  Form4Model form4_model;
  std::unique_ptr<RecordTableWindow> form2;
  std::unique_ptr<MeaningWindow> form3;
  std::unique_ptr<CommentaryWindow> form4;
  std::unique_ptr<SoundPlayer> sound;
  std::unique_ptr<QtServices> services;
  std::unique_ptr<Form1> form;
  std::unique_ptr<MainWindow> window;
  int ends = 0;  // times the program was asked to end

  // Starts stage 1 and runs the preview countdown to the board.
  void start_stage();
};

// Answers the modal windows that open, in order: each step gets the active modal window and
// returns true when it has dealt with it. Steps left over when the flow ends are a failure.
class ModalScript {
 public:
  using Step = std::function<bool(QWidget* modal)>;
  explicit ModalScript(std::vector<Step> steps);
  ~ModalScript();
  std::size_t left() const { return steps_.size(); }

 private:
  std::vector<Step> steps_;
  QTimer* timer_;
};

}  // namespace nemoka::ui::test
