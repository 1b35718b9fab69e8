#pragma once
// Form1, "ネモカ Ⅲ": forwards clicks, menu choices and timer ticks to the rules and, after
// every call, copies what changed in the screen model onto the widgets.
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <array>
#include <functional>
#include <map>

#include "game/form1.h"
#include "ui/splash_window.h"
#include "view/applied.h"
#include "view/looks.h"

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
  // Copies the model onto the widgets: only what changed since the last copy.
  void sync();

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
  HelpWindow* help() const { return help_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  // Enter presses the focused button or option button, as Space does.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build_controls();
  void build_menus();
  void connect_events();
  void sync_label(int n, const Control& model);
  void sync_button(int n, const Control& model);
  void sync_options();
  void sync_shapes();
  void sync_board();
  void sync_sprite();
  void sync_menus();
  void sync_timers();
  bool changed(const void* key, const Control& model);
  void place(QWidget* widget, const view::PixelRect& rect);
  // The menu entries' names and models, in the design's order.
  std::array<std::pair<const char*, const Control*>, 10> menu_models() const;
  void show_help();
  void show_splash();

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
  QMenu* game_menu_ = nullptr;
  std::map<QString, QAction*> entries_;
  std::array<QTimer, 3> timers_;
  std::array<int, 3> intervals_{};

  view::AppliedControls applied_;
  bool focus_given_ = false;

  QPointer<SplashWindow> splash_;
  HelpWindow* help_ = nullptr;
};

}  // namespace nemoka::ui
