#pragma once
// A whole game window with its side windows, on fixture word data in a temporary program
// folder; ending the program is recorded instead of done.
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <vector>

#include "ui/splash_window.h"
#include "ui/window_set.h"

namespace nemoka::ui::test {

// 260 distinct four-kanji words; the first ones are real idioms with meanings.
WordData fixture_words();

struct Game : WindowSet {
  explicit Game(int twips = 15);

  QTemporaryDir dir;
  QString app_dir;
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
