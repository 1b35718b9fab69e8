// Opens the 熟語帳 window with the real idiom list and a notebook in which two thirds of the
// idioms were met, and prints how long each opening took until the window was painted: the
// first (the window made) and the median of the later ones, in wall time and in the process's
// CPU time (which another program on a busy machine does not inflate). Not a test: it prints
// figures.
// Usage: notebook_window_bench [openings (default 21)]; QT_QPA_PLATFORM as for the game.
#include <QApplication>
#include <QElapsedTimer>
#include <QTreeWidget>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "ui/design.h"
#include "ui/notebook_window.h"
#include "words/word_data.h"

using namespace nemoka;

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ui::install_fonts();
  const int openings = argc > 1 ? std::max(2, std::atoi(argv[1])) : 21;
  Globals g;
  WordLoad load = load_word_data(NEMOKA_SOURCE_DIR "/data/");
  if (!load.ok) {
    std::fprintf(stderr, "%s\n", load.error.c_str());
    return 1;
  }
  g.words = std::move(load.data);
  for (int i = 0; i < g.words.Idiom_total; ++i) {
    if (i % 3 == 2) continue;
    const int found = i % 5, missed = i % 4;
    g.Notebook.entries[g.words.idiom(i)] = {found + missed + 1, found, missed, "2026/01/01",
                                            "2026/12/" + std::to_string(10 + i % 18), i % 7 == 0};
  }

  const auto cpu_ms = [] {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
  };
  std::vector<double> ms, cpu;
  ui::NotebookWindow* window = nullptr;
  for (int n = 0; n < openings; ++n) {
    QElapsedTimer clock;
    clock.start();
    const double cpu_start = cpu_ms();
    if (!window) window = new ui::NotebookWindow(g);
    window->refresh();
    window->show();
    QApplication::processEvents();  // the window mapped and painted
    window->rows()->viewport()->repaint();
    ms.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    cpu.push_back(cpu_ms() - cpu_start);
    window->hide();
    QApplication::processEvents();
  }
  std::printf("rows %d\n", window->rows()->topLevelItemCount());
  const auto report = [](const char* what, std::vector<double> v) {
    std::vector<double> later(v.begin() + 1, v.end());
    std::sort(later.begin(), later.end());
    std::printf("%s: first opening %.1f ms; later openings median %.1f ms, slowest %.1f ms\n", what,
                v[0], later[later.size() / 2], later.back());
  };
  report("wall", ms);
  report("cpu", cpu);
  delete window;
  return 0;
}
