#pragma once
// Form1, "ネモカ Ⅲ": forwards clicks, menu choices and timer ticks to the rules and, after
// every call, copies what changed in the screen model onto the widgets.
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <array>
#include <functional>
#include <map>

#include "game/announcements.h"
#include "game/held_news.h"
#include "game/form1.h"
#include "ui/splash_window.h"
#include "view/applied.h"
#include "view/looks.h"
#include "view/main_controls.h"

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;

namespace nemoka::ui {

class BoardWidget;
class HelpWindow;
class MeaningWindow;
class NotebookWindow;
class SpokenLines;


// A filled rectangle (the time bar).
class FilledRect : public QWidget {
  Q_OBJECT
 public:
  FilledRect(QColor fill, bool border, QWidget* parent);
  void set_fill(const QColor& fill);
  QColor fill() const { return fill_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QColor fill_;
  bool border_;
};

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  MainWindow(Form1& form, MeaningWindow& meaning, const QString& app_dir, int twips_x,
             int twips_y);
  ~MainWindow() override;

  // Runs one handler of the rules, then shows what it changed.
  void run(const std::function<void()>& handler);
  // Copies the model onto the widgets: only what changed since the last copy. Then says to a
  // screen reader the news it is to hear now.
  void sync();
  // The copy alone, before a modal window opens (its news is held until the window closes).
  void sync_before_modal();
  // Where the news comes from; until it is set, nothing is said.
  void set_news(HeldNews& news) { news_ = &news; }

  // The window's outer size as designed.
  static QSize outer_size() { return {1024, 744}; }

  // The controls, by the names the rules use.
  QLabel* Lbl(int n) const { return labels_[static_cast<std::size_t>(n - 1)]; }
  QPushButton* Cmd(int n) const { return buttons_[static_cast<std::size_t>(n - 1)]; }
  QGroupBox* Frm1() const { return frame_; }
  QRadioButton* Opt(int n) const { return options_[static_cast<std::size_t>(n - 1)]; }
  FilledRect* Shape(int n) const { return n == 1 ? shape1_ : shape2_; }
  BoardWidget* board() const { return board_; }
  QTimer& timer(int n) { return timers_[static_cast<std::size_t>(n - 1)]; }
  QAction* menu_entry(const QString& name) const;
  QMenu* game_menu() const { return game_menu_; }
  SplashWindow* splash() const { return splash_; }
  SpokenLines* spoken_lines() const { return spoken_; }
  HelpWindow* help() const { return help_; }
  NotebookWindow* notebook() const { return notebook_; }
  QAction* notebook_entry() const { return notebook_entry_; }
  QAction* practice_entry() const { return practice_entry_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  // Enter presses the focused button or option button, as Space does.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build_controls();
  void build_menus();
  void connect_events();
  void copy_model();
  // Says the text once the events of this sync have gone out: a screen reader that is told
  // of a new focus reads it first, and a notification cuts that reading short.
  void say(const QString& text);
  // The controls of view::kMainControls: made, found and synced by walking that list.
  void make_control(const view::MainControl& control, QWidget* surface);
  QWidget* widget_of(const view::MainControl& control) const;
  void sync_control(const view::MainControl& control);
  void sync_board();
  void sync_sprite();
  void sync_menus();
  void sync_timers();
  bool changed(const void* key, const Control& model);
  void place(QWidget* widget, const view::PixelRect& rect);
  void show_help();
  void show_splash();
  void name_menu(QMenu* menu, const std::string& caption);
  void connect_notebook_entries();
  void show_notebook();

  Form1& form_;
  MeaningWindow& meaning_;
  QString app_dir_;
  int twips_x_, twips_y_;
  view::TwipScale scale_;

  std::array<QLabel*, 6> labels_{};
  std::array<QPushButton*, 3> buttons_{};
  QGroupBox* frame_ = nullptr;
  std::array<QRadioButton*, 3> options_{};
  FilledRect* shape1_ = nullptr;
  FilledRect* shape2_ = nullptr;
  BoardWidget* board_ = nullptr;
  SpokenLines* spoken_ = nullptr;
  HeldNews* news_ = nullptr;
  QMenu* game_menu_ = nullptr;
  std::map<QString, QAction*> entries_;
  std::array<QTimer, 3> timers_;
  std::array<int, 3> intervals_{};

  view::AppliedControls applied_;
  bool focus_given_ = false;

  QPointer<SplashWindow> splash_;
  HelpWindow* help_ = nullptr;
  NotebookWindow* notebook_ = nullptr;
  QAction* notebook_entry_ = nullptr;
  QAction* practice_entry_ = nullptr;
};

}  // namespace nemoka::ui
