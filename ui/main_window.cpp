/*
 * Builds the main window's widgets and menu from the design lists and routes every menu choice,
 * button click, board press and timer tick to a Form1 handler through run. run calls the handler
 * and then sync, which copies only the model controls that the applied_ record reports as changed
 * onto widgets, board, menus and timers, refreshes the meaning window, and queues the held news
 * for the screen reader. The sprite timer alone skips sync and updates the sprite only. The
 * constructor's order matters: the menu entries and board must exist before anything is connected
 * to them.
 */
#include "ui/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTreeWidget>

#include "game/card_cursor.h"
#include "ui/accessibility.h"
#include "ui/board_widget.h"
#include "ui/design.h"
#include "ui/help_window.h"
#include "ui/meaning_window.h"
#include "ui/notebook_window.h"
#include "ui/splash_window.h"
#include "ui/spoken_lines.h"
#include "ui/widget_look.h"
#include "ui/window_geometry.h"
#include "view/looks.h"
#include "view/main_controls.h"

namespace nemoka::ui {

namespace {

// The rules' strings are taken as UTF-8.
QString qtext(const std::string& text) { return QString::fromStdString(text); }

// Between two lines said in one breath: a pause for a speech synthesizer.
const QString kBetweenLines = QStringLiteral("　");

// A look's colours and font on a widget.
void apply_font_and_colours(QWidget* widget, const view::Look& look) {
  // The look's point size goes to make_font, where 0 keeps the designed size.
  widget->setFont(make_font(look.font, look.points));
  set_text_colour(widget, qcolour(look.text_colour));
}

}  // namespace

FilledRect::FilledRect(QColor fill, bool border, QWidget* parent)
    : QWidget(parent), fill_(std::move(fill)), border_(border) {
  // paintEvent covers every pixel, so Qt need not clear the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void FilledRect::set_fill(const QColor& fill) {
  // An unchanged colour costs no repaint.
  if (fill == fill_) return;
  fill_ = fill;
  update();
}

void FilledRect::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), fill_);
  if (border_) {
    painter.setPen(qcolour(view::kShapeBorder));
    // Shrunk by one so the outline's right and bottom edges fall inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

// Every hint is named, so the title bar has a system menu and minimise and close buttons, and no
// maximise button.
MainWindow::MainWindow(Form1& form, MeaningWindow& meaning, const QString& app_dir,
                       int twips_x, int twips_y)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                               Qt::WindowCloseButtonHint),
      form_(form),
      meaning_(meaning),
      app_dir_(app_dir),
      twips_x_(twips_x),
      twips_y_(twips_y),
      scale_{twips_x, twips_y} {
  setWindowTitle(QStringLiteral("ネモカ Ⅲ"));
  build_menus();
  // Must follow build_menus, which looks up the notebook and practice entries this connects.
  connect_notebook_entries();
  build_controls();
  // The board exists only after build_controls, so its describer and hit test are set after it.
  describe_card_layers(board_, form_);
  board_->set_card_describer([this](int card) { return QString::fromStdString(card_description(form_, card)); });
  board_->set_hit_test([this](QPointF at) { return board_hit(form_, at.x(), at.y()); });
  connect_events();
  resize(outer_size());
}

// The help and notebook windows are made on first use and deleted here; a pointer still null is a
// harmless delete.
MainWindow::~MainWindow() {
  delete help_;
  delete notebook_;
}

void MainWindow::build_controls() {
  auto* surface = new QWidget(this);
  set_background(surface, kLightGrey);
  setCentralWidget(surface);

  // The board first: it comes first in the tab order and holds the focus at the start.
  board_ = new BoardWidget(app_dir_, surface);
  // Hidden until sync_board applies the visibility of the Pic1 model.
  board_->hide();
  spoken_ = new SpokenLines(surface);

  // The Option case parents each option to frame_, so the frame's entry must come before its
  // options in the list.
  for (const view::MainControl& control : view::kMainControls) make_control(control, surface);
}

void MainWindow::make_control(const view::MainControl& control, QWidget* surface) {
  // Control numbers start at 1: number 1 fills slot 0 of the label, button or option array.
  const auto i = static_cast<std::size_t>(control.number - 1);
  switch (control.kind) {
    case view::ControlKind::Shape:
      (control.number == 1 ? shape1_ : shape2_) =
          control.number == 1 ? new FilledRect(Qt::white, true, surface) : new FilledRect(kBoardGreen, false, surface);
      return;
    case view::ControlKind::Button: {
      const view::ButtonDesign& design = view::kButtons[i];
      auto* button = new QPushButton(QString::fromUtf8(design.caption), surface);
      button->setFont(make_font(design.font));
      set_button_colour(button, qcolour(design.colour));
      button->setToolTip(QString::fromUtf8(design.tip));
      // What Enter does to a button is decided by eventFilter, the same for every button.
      button->setAutoDefault(false);
      buttons_[i] = button;
      return;
    }
    case view::ControlKind::Frame:
      frame_ = new QGroupBox(QString::fromUtf8(view::kClassFrame.caption), surface);
      frame_->setFont(make_font(view::kClassFrame.font));
      frame_->setToolTip(QString::fromUtf8(view::kClassFrame.tip));
      set_background(frame_, qcolour(view::kClassFrame.background));
      return;
    case view::ControlKind::Option: {
      auto* option = new QRadioButton(QString::fromUtf8(view::kOptions[i].caption), frame_);
      option->setFont(make_font(view::kOptionFont));
      set_button_colour(option, qcolour(view::kOptionBackground));
      set_background(option, qcolour(view::kOptionBackground));
      options_[i] = option;
      return;
    }
    case view::ControlKind::Label: {
      const view::LabelDesign& design = view::kLabels[i];
      auto* label = new QLabel(surface);
      // Plain text, so a caption holding markup characters is shown as written.
      label->setTextFormat(Qt::PlainText);
      label->setFrameStyle(QFrame::Box | QFrame::Plain);
      label->setLineWidth(1);
      label->setMargin(1);
      label->setFont(make_font(design.font));
      // A label without a designed background keeps the one it inherits; one without a tip gets no
      // tooltip.
      if (design.background) set_background(label, qcolour(*design.background));
      set_text_colour(label, qcolour(design.text));
      if (design.tip) label->setToolTip(QString::fromUtf8(design.tip));
      labels_[i] = label;
      return;
    }
  }
}

QWidget* MainWindow::widget_of(const view::MainControl& control) const {
  switch (control.kind) {
    case view::ControlKind::Shape: return Shape(control.number);
    case view::ControlKind::Button: return Cmd(control.number);
    case view::ControlKind::Frame: return frame_;
    case view::ControlKind::Option: return Opt(control.number);
    case view::ControlKind::Label: break;
  }
  // The Label case breaks out of the switch, so every kind returns a widget.
  return Lbl(control.number);
}

void MainWindow::build_menus() {
  // Entries are made from the design's list with the captions the window starts with.
  const auto caption = [this](const view::MenuEntryDesign& design) -> std::string {
    // A design caption is used when not empty; otherwise the model control of the same name gives
    // it, and with none found the caption is empty.
    if (*design.caption) return design.caption;
    for (const auto& [entry, model] : view::menu_controls(form_))
      if (std::string_view(design.name) == entry) return model->caption;
    return {};
  };
  QMenuBar* bar = menuBar();
  std::map<std::string, QMenu*> menus;
  for (const view::MenuEntryDesign& design : view::kMenuEntries) {
    const std::string text = caption(design);
    QAction* action = nullptr;
    if (*design.menu) {
      // Only mnuGame makes a menu, so an entry naming a parent must come after that menu in the
      // list, or at() throws std::out_of_range.
      QMenu* menu = menus.at(design.menu);
      if (design.separator_before) menu->addSeparator();
      action = menu->addAction(qtext(text));
      // An empty shortcut text gives an entry without a shortcut.
      action->setShortcut(QKeySequence(QString::fromUtf8(design.shortcut)));
    } else if (std::string(design.name) == "mnuGame") {
      QMenu* menu = bar->addMenu(qtext(text));
      name_menu(menu, text);
      // A screen reader names only the entry that takes the focus: the menu and its entries
      // are told besides, once that focus has been read.
      connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        // Separators and hidden entries are left out of what is said.
        std::vector<std::string> entries;
        for (QAction* entry : menu->actions())
          if (!entry->isSeparator() && entry->isVisible()) entries.push_back(entry->text().toStdString());
        say(qtext(view::menu_opened_line(menu->menuAction()->text().toStdString(), entries)));
      });
      menus[design.name] = menu;
      if (!game_menu_) game_menu_ = menu;
      action = menu->menuAction();
    } else {
      // Any other top-level entry is an action on the bar itself, triggered without opening a
      // list.
      action = bar->addAction(qtext(text));
    }
    action->setCheckable(design.checkable);
    action->setObjectName(QString::fromUtf8(design.name));
    // menu_entry finds each action by its design name from here on.
    entries_[action->objectName()] = action;
  }
  notebook_entry_ = menu_entry(QStringLiteral("mnuNotebook"));
  practice_entry_ = menu_entry(QStringLiteral("mnuPractice"));
}

void MainWindow::name_menu(QMenu* menu, const std::string& caption) {
  // The list's own name, as its entry on the bar is named, for a tool that asks for it.
  menu->setAccessibleName(qtext(view::spoken_caption(caption)));
}

void MainWindow::connect_notebook_entries() {
  connect(notebook_entry_, &QAction::triggered, this, &MainWindow::show_notebook);
  // Set before toggled is connected, so the first state is not written back into the model.
  practice_entry_->setChecked(form_.g.Notebook.practice);
  connect(practice_entry_, &QAction::toggled, this,
          [this](bool on) { form_.g.Notebook.practice = on; });
}

void MainWindow::show_notebook() {
  // Made on first use and refreshed on every showing, with the focus on its rows.
  if (!notebook_) notebook_ = new NotebookWindow(form_.g);
  notebook_->refresh();
  notebook_->show();
  notebook_->raise();
  notebook_->activateWindow();
  notebook_->rows()->setFocus();
}

QAction* MainWindow::menu_entry(const QString& name) const {
  const auto found = entries_.find(name);
  return found == entries_.end() ? nullptr : found->second;
}

void MainWindow::connect_events() {
  auto on = [this](QAction* action, void (Form1::*handler)()) {
    // Every menu handler goes through run, so its changes reach the widgets straight after.
    connect(action, &QAction::triggered, this, [this, handler] { run([this, handler] { (form_.*handler)(); }); });
  };
  on(menu_entry(QStringLiteral("mnuSyokyu")), &Form1::mnuSyokyu_Click);
  on(menu_entry(QStringLiteral("mnuChukyu")), &Form1::mnuChukyu_Click);
  on(menu_entry(QStringLiteral("mnuJoukyu")), &Form1::mnuJoukyu_Click);
  on(menu_entry(QStringLiteral("mnuStart")), &Form1::mnuStart_Click);
  on(menu_entry(QStringLiteral("mnuEnd")), &Form1::mnuEnd_Click);
  on(menu_entry(QStringLiteral("mnuRank")), &Form1::mnuRank_Click);
  on(menu_entry(QStringLiteral("mnuJukugo")), &Form1::mnuJukugo_Click);
  connect(menu_entry(QStringLiteral("mnuHlp")), &QAction::triggered, this, &MainWindow::show_help);
  connect(menu_entry(QStringLiteral("mnuVer")), &QAction::triggered, this, &MainWindow::show_splash);

  auto click = [this](QAbstractButton* button, void (Form1::*handler)()) {
    connect(button, &QAbstractButton::clicked, this, [this, handler] { run([this, handler] { (form_.*handler)(); }); });
  };
  for (const view::MainControl& control : view::kMainControls) {
    if (!control.click) continue;
    // Only controls whose widget is a button or option button may carry a click handler in the
    // list.
    auto* button = static_cast<QAbstractButton*>(widget_of(control));
    // The filter gives each clickable control its Enter behaviour.
    button->installEventFilter(this);
    click(button, control.click);
  }

  connect(board_, &BoardWidget::cardPressed, this, [this](int index, int button) {
    run([this, index, button] { form_.Pic2_MouseDown(index, button); });
  });
  connect(board_, &BoardWidget::boardPressed, this, [this](int button) {
    run([this, button] { form_.Pic1_MouseDown(button); });
  });

  // The summary on demand, wherever the focus is in the window.
  auto* summary_key = new QShortcut(QKeySequence(QString(QChar::fromLatin1(kSummaryKey))), this);
  // Fires wherever the focus is within this window, the board included.
  summary_key->setContext(Qt::WindowShortcut);
  connect(summary_key, &QShortcut::activated, this, [this] {
    QStringList lines;
    for (const std::string& line : summary(form_)) lines << QString::fromStdString(line);
    say(lines.join(kBetweenLines));
  });

  const std::array<void (Form1::*)(), 3> ticks = {&Form1::Timer1_Timer, &Form1::Timer2_Timer,
                                                   &Form1::Timer3_Timer};
  // The first two timers go through run and a full sync on every tick.
  for (std::size_t i = 0; i < 2; ++i) {
    connect(&timers_[i], &QTimer::timeout, this, [this, handler = ticks[i]] {
      run([this, handler] { (form_.*handler)(); });
    });
  }
  // The sprite's tick moves the sprite and nothing else. Ten times a second, comparing every
  // control with what the window shows would be most of what the game costs while played.
  connect(&timers_[2], &QTimer::timeout, this, [this, handler = ticks[2]] {
    (form_.*handler)();
    sync_sprite();
  });
}

void MainWindow::run(const std::function<void()>& handler) {
  handler();
  sync();
}

bool MainWindow::changed(const void* key, const Control& model) { return applied_.changed(key, model); }

void MainWindow::place(QWidget* widget, const view::PixelRect& rect) {
  widget->setGeometry(rect.left, rect.top, rect.width, rect.height);
}

void MainWindow::sync() {
  // The model is copied even before set_news, when there is no news to say.
  copy_model();
  QStringList lines;
  if (news_)
    for (const std::string& line : news_->news()) lines << QString::fromStdString(line);
  if (lines.isEmpty()) {
    // A cursor moved by itself with nothing else to say is read by the screen reader as the focus.
    if (board_->cursor_owed()) board_->tell_cursor();
    return;
  }
  // A move of the cursor that no arrow key made, or a card under it that now reads otherwise,
  // ends the news instead of being read as the focus: a card is said once, and never before the
  // news that brought it (the deal line, a pick).
  QString text = lines.join(kBetweenLines);
  // A negative cursor means no card, so nothing is appended; cursor_said clears what is owed, so
  // the card is not read again as the focus.
  if (const int card = board_->cursor(); board_->cursor_owed() && card >= 0) {
    text += kBetweenLines + QString::fromStdString(cursor_line(form_, card));
    board_->cursor_said();
  }
  say(text);
}

void MainWindow::sync_before_modal() { copy_model(); }

void MainWindow::say(const QString& text) {
  if (text.isEmpty()) return;
  // Queued, so the text is said after the events already waiting, such as a focus change; spoken_
  // is captured by value for the later call.
  QMetaObject::invokeMethod(spoken_, [lines = spoken_, text] { lines->say(text); }, Qt::QueuedConnection);
}

void MainWindow::copy_model() {
  // A window width of 0 means the model has not placed the window, so it keeps its position; an
  // empty caption keeps the title.
  if (changed(&form_.Window, form_.Window)) {
    if (!form_.Window.caption.empty()) setWindowTitle(QString::fromStdString(form_.Window.caption));
    if (form_.Window.width > 0) {
      const view::PixelRect at = scale_.rect(form_.Window);
      move(at.left, at.top);
    }
  }
  // Controls first, then board, menus and timers; the meaning window is refreshed last.
  for (const view::MainControl& control : view::kMainControls) sync_control(control);
  sync_board();
  sync_menus();
  sync_timers();
  meaning_.refresh();
}

void MainWindow::sync_control(const view::MainControl& control) {
  const Control& model = form_.*control.model;
  // Each control is checked by its model's address; one unchanged since the last copy is skipped
  // whole.
  if (!changed(&model, model)) return;
  // The frame comes before its options in the list: they are placed by its new width.
  const view::Look look = view::control_look(control, form_, scale_, frame_->width());
  QWidget* widget = widget_of(control);
  switch (control.kind) {
    case view::ControlKind::Label: {
      auto* label = static_cast<QLabel*>(widget);
      label->setText(qtext(look.text));
      apply_font_and_colours(label, look);
      label->move(look.place.left, look.place.top);
      label->adjustSize();  // the labels grow and shrink to fit their captions
      break;
    }
    case view::ControlKind::Button: {
      auto* button = static_cast<QPushButton*>(widget);
      button->setText(qtext(look.text));
      // The spoken caption follows every change of the text.
      set_spoken_caption(button, qtext(look.text));
      button->setFont(make_font(look.font, look.points));
      set_button_colour(button, qcolour(*look.background));
      place(button, look.place);
      break;
    }
    case view::ControlKind::Frame:
      frame_->setTitle(qtext(look.text));
      frame_->setFont(make_font(look.font, look.points));
      place(frame_, look.place);
      break;
    case view::ControlKind::Option: {
      auto* option = static_cast<QRadioButton*>(widget);
      option->setText(qtext(look.text));
      option->setFont(make_font(look.font, look.points));
      place(option, look.place);
      break;
    }
    case view::ControlKind::Shape: {
      auto* shape = static_cast<FilledRect*>(widget);
      place(shape, look.place);
      shape->set_fill(qcolour(*look.background));
      break;
    }
  }
  // Visibility is set after text, font and place for every kind.
  widget->setVisible(look.visible);
}

void MainWindow::sync_board() {
  const Control& board = form_.Pic1;
  // Only the board's place and visibility wait for a change; its print, cards, card spots and
  // sprite are handed over on every sync.
  if (changed(&form_.Pic1, board)) {
    place(board_, scale_.rect(board));
    board_->setVisible(board.visible);
  }
  board_->show_print(form_.Pic1);
  for (int i = 0; i < BoardWidget::kCards; ++i) board_->show_card(i, form_.Pic2[static_cast<std::size_t>(i)]);
  board_->follow_cards(card_spots(form_));
  sync_sprite();
}

void MainWindow::sync_sprite() { board_->show_sprite(form_.Pic5); }

void MainWindow::sync_menus() {
  for (const auto& [name, model] : view::menu_controls(form_)) {
    // Entries whose model control is unchanged are skipped.
    if (!changed(model, *model)) continue;
    const view::Look look = view::menu_look(*model);
    QAction* action = menu_entry(QString::fromUtf8(name));
    // An empty look text keeps the entry's current caption and its menu's name.
    if (!look.text.empty()) action->setText(qtext(look.text));
    if (!look.text.empty() && action->menu()) name_menu(action->menu(), look.text);
    // A hidden entry's shortcut does nothing: Qt disables the shortcut with the entry.
    action->setVisible(look.visible);
  }
}

void MainWindow::sync_timers() {
  const std::array<const Timer*, 3> models = {&form_.Timer1, &form_.Timer2, &form_.Timer3};
  for (std::size_t i = 0; i < timers_.size(); ++i) {
    const int interval = models[i]->Interval;
    // Only a changed interval touches a timer: a model interval of 100 starts it at 100 ms,
    // another 100 leaves it running, and 0 or less stops it; intervals_ starts at 0, so a model at
    // 0 leaves a timer idle.
    if (interval == intervals_[i]) continue;
    intervals_[i] = interval;
    if (interval <= 0) timers_[i].stop();
    else timers_[i].start(interval);
  }
}

void MainWindow::show_help() {
  // Made on first use; the help gives the focus back to this window on closing.
  if (!help_) help_ = new HelpWindow(app_dir_);
  help_->show_contents(this);
}

void MainWindow::show_splash() {
  // Never two at once: a second choice brings the open one to the front.
  if (!splash_) {
    splash_ = new SplashWindow(app_dir_, twips_x_, twips_y_);
    splash_->setAttribute(Qt::WA_DeleteOnClose);
    splash_->setModal(false);
  }
  splash_->show();
  splash_->raise();
  splash_->activateWindow();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // The unload handler runs through run so its changes are synced; the close is always accepted.
  run([this] { form_.Form_Unload(); });
  event->accept();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  auto* button = qobject_cast<QAbstractButton*>(watched);
  // Only key presses on the buttons this window filters are looked at.
  if (button && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Outside a dialog a push button takes no Enter; here every button of the window does.
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !key->isAutoRepeat() &&
        !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
      // Shift is allowed; the click emits clicked and so runs the button's handler.
      button->click();
      // The press is consumed so the button does not also get it.
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  const view::PixelRect at = scale_.rect(form_.Window);
  // A placed model window opens at its own corner; an unplaced one is centred on the screen.
  const QPoint corner = form_.Window.width > 0
                            ? QPoint(at.left, at.top)
                            : centred_on_screen(this, outer_size(), true);
  fix_outer_size_later(this, outer_size(), false, corner);
  // Only the first showing gives the board the focus, so showing the window again leaves the focus
  // where it was.
  if (!focus_given_) {
    focus_given_ = true;
    board_->setFocus();
  }
}

}  // namespace nemoka::ui
