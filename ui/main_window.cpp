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

namespace nemoka::ui {

namespace {

QString qtext(const std::string& text) { return QString::fromStdString(text); }

// Between two lines said in one breath: a pause for a speech synthesizer.
const QString kBetweenLines = QStringLiteral("　");

// A look's colours and font on a widget.
void apply_font_and_colours(QWidget* widget, const view::Look& look) {
  widget->setFont(make_font(look.font, look.points));
  set_text_colour(widget, qcolour(look.text_colour));
}

}  // namespace

FilledRect::FilledRect(QColor fill, bool border, QWidget* parent)
    : QWidget(parent), fill_(std::move(fill)), border_(border) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void FilledRect::set_fill(const QColor& fill) {
  if (fill == fill_) return;
  fill_ = fill;
  update();
}

void FilledRect::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), fill_);
  if (border_) {
    painter.setPen(qcolour(view::kShapeBorder));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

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
  add_notebook_entries();
  build_controls();
  describe_card_layers(board_, form_);
  board_->set_card_describer([this](int card) { return QString::fromStdString(card_description(form_, card)); });
  connect_events();
  resize(outer_size());
}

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
  board_->hide();
  spoken_ = new SpokenLines(surface);

  shape1_ = new FilledRect(Qt::white, true, surface);
  shape2_ = new FilledRect(kBoardGreen, false, surface);

  for (std::size_t i = 0; i < view::kButtons.size(); ++i) {
    const view::ButtonDesign& design = view::kButtons[i];
    auto* button = new QPushButton(QString::fromUtf8(design.caption), surface);
    button->setFont(make_font(design.font));
    set_button_colour(button, qcolour(design.colour));
    button->setToolTip(QString::fromUtf8(design.tip));
    button->setAutoDefault(false);
    buttons_[i] = button;
  }

  frame_ = new QGroupBox(QString::fromUtf8(view::kClassFrame.caption), surface);
  frame_->setFont(make_font(view::kClassFrame.font));
  frame_->setToolTip(QString::fromUtf8(view::kClassFrame.tip));
  set_background(frame_, qcolour(view::kClassFrame.background));
  for (std::size_t i = 0; i < options_.size(); ++i) {
    auto* option = new QRadioButton(QString::fromUtf8(view::kOptions[i].caption), frame_);
    option->setFont(make_font(view::kOptionFont));
    set_button_colour(option, qcolour(view::kOptionBackground));
    set_background(option, qcolour(view::kOptionBackground));
    options_[i] = option;
  }

  for (std::size_t i = 0; i < view::kLabels.size(); ++i) {
    const view::LabelDesign& design = view::kLabels[i];
    auto* label = new QLabel(surface);
    label->setTextFormat(Qt::PlainText);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setLineWidth(1);
    label->setMargin(1);
    label->setFont(make_font(design.font));
    if (design.background) set_background(label, qcolour(*design.background));
    set_text_colour(label, qcolour(design.text));
    if (design.tip) label->setToolTip(QString::fromUtf8(design.tip));
    labels_[i] = label;
  }
}

void MainWindow::build_menus() {
  // Entries are made from the design's list with the captions the window starts with.
  const auto caption = [this](const std::string& name) -> const Control& {
    for (const auto& [entry, model] : view::menu_controls(form_))
      if (name == entry) return *model;
    return form_.mnuGame;
  };
  QMenuBar* bar = menuBar();
  std::map<std::string, QMenu*> menus;
  for (const view::MenuEntryDesign& design : view::kMenuEntries) {
    const QString text = qtext(caption(design.name).caption);
    QAction* action = nullptr;
    if (*design.menu) {
      QMenu* menu = menus.at(design.menu);
      if (design.separator_before) menu->addSeparator();
      action = menu->addAction(text);
      action->setShortcut(QKeySequence(QString::fromUtf8(design.shortcut)));
    } else if (std::string(design.name) == "mnuGame") {
      QMenu* menu = bar->addMenu(text);
      menus[design.name] = menu;
      if (!game_menu_) game_menu_ = menu;
      action = menu->menuAction();
    } else {
      action = bar->addAction(text);
    }
    action->setObjectName(QString::fromUtf8(design.name));
    entries_[action->objectName()] = action;
  }
}

void MainWindow::add_notebook_entries() {
  // N and P: access keys no other entry uses.
  notebook_entry_ = new QAction(QStringLiteral("熟 語 帳 　&N"), this);
  notebook_entry_->setObjectName(QStringLiteral("mnuNotebook"));
  menuBar()->insertAction(menu_entry(QStringLiteral("mnuHlp")), notebook_entry_);
  connect(notebook_entry_, &QAction::triggered, this, &MainWindow::show_notebook);

  practice_entry_ = new QAction(QStringLiteral("苦手な熟語を多めに出す &P"), this);
  practice_entry_->setObjectName(QStringLiteral("mnuPractice"));
  practice_entry_->setCheckable(true);
  practice_entry_->setChecked(form_.g.Notebook.practice);
  // Kept with the start and class entries, above the separator before "やめる".
  QAction* end = menu_entry(QStringLiteral("mnuEnd"));
  const QList<QAction*> actions = game_menu_->actions();
  const qsizetype at = actions.indexOf(end);
  game_menu_->insertAction(at > 0 && actions[at - 1]->isSeparator() ? actions[at - 1] : end,
                           practice_entry_);
  connect(practice_entry_, &QAction::toggled, this,
          [this](bool on) { form_.g.Notebook.practice = on; });
}

void MainWindow::show_notebook() {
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
  for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{Cmd(1), Cmd(2), Cmd(3), Opt(1), Opt(2), Opt(3)})
    button->installEventFilter(this);
  click(Cmd(1), &Form1::Cmd1_Click);
  click(Cmd(2), &Form1::Cmd2_Click);
  click(Cmd(3), &Form1::Cmd3_Click);
  click(Opt(1), &Form1::Opt1_Click);
  click(Opt(2), &Form1::Opt2_Click);
  click(Opt(3), &Form1::Option3_Click);

  connect(board_, &BoardWidget::cardPressed, this, [this](int index, int button) {
    run([this, index, button] { form_.Pic2_MouseDown(index, button); });
  });
  connect(board_, &BoardWidget::boardPressed, this, [this](int button) {
    run([this, button] { form_.Pic1_MouseDown(button); });
  });

  // The summary on demand, wherever the focus is in the window.
  auto* summary_key = new QShortcut(QKeySequence(QString(QChar::fromLatin1(kSummaryKey))), this);
  summary_key->setContext(Qt::WindowShortcut);
  connect(summary_key, &QShortcut::activated, this, [this] {
    QStringList lines;
    for (const std::string& line : summary(form_)) lines << QString::fromStdString(line);
    say(lines.join(kBetweenLines));
  });

  const std::array<void (Form1::*)(), 3> ticks = {&Form1::Timer1_Timer, &Form1::Timer2_Timer,
                                                   &Form1::Timer3_Timer};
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
  copy_model();
  keep_news();
  if (kept_.isEmpty()) return;
  // A move of the cursor that no arrow key made, or a card under it that now reads otherwise,
  // is read by the screen reader as the focus, and the news would cut that reading short: the
  // news ends with it instead.
  QString text = kept_.join(kBetweenLines);
  kept_.clear();
  if (const int card = board_->cursor(); cursor_read_anew_ && card >= 0)
    text += kBetweenLines + QStringLiteral("カーソルは ") + board_->card_text(card) + QStringLiteral("、") +
            QString::fromStdString(card_description(form_, card));
  say(text);
}

void MainWindow::sync_before_modal() {
  copy_model();
  keep_news();
}

void MainWindow::keep_news() {
  for (const std::string& line : announcer_.news(form_)) kept_ << QString::fromStdString(line);
}

void MainWindow::say(const QString& text) {
  if (text.isEmpty()) return;
  QMetaObject::invokeMethod(spoken_, [lines = spoken_, text] { lines->say(text); }, Qt::QueuedConnection);
}

void MainWindow::copy_model() {
  if (changed(&form_.Window, form_.Window)) {
    if (!form_.Window.caption.empty()) setWindowTitle(QString::fromStdString(form_.Window.caption));
    if (form_.Window.width > 0) {
      const view::PixelRect at = scale_.rect(form_.Window);
      move(at.left, at.top);
    }
  }
  const std::array<const Control*, 6> labels = {&form_.Lbl1, &form_.Lbl2, &form_.Lbl3,
                                                &form_.Lbl4, &form_.Lbl5, &form_.Lbl6};
  for (int n = 1; n <= 6; ++n) sync_label(n, *labels[static_cast<std::size_t>(n - 1)]);
  sync_button(1, form_.Cmd1);
  sync_button(2, form_.Cmd2);
  sync_button(3, form_.Cmd3);
  sync_options();
  sync_shapes();
  sync_board();
  sync_menus();
  sync_timers();
  meaning_.refresh();
}

void MainWindow::sync_label(int n, const Control& model) {
  if (!changed(&model, model)) return;
  const view::Look look = view::label_look(n, model, scale_);
  QLabel* label = Lbl(n);
  label->setText(qtext(look.text));
  apply_font_and_colours(label, look);
  label->move(look.place.left, look.place.top);
  label->adjustSize();  // the labels grow and shrink to fit their captions
  label->setVisible(look.visible);
}

void MainWindow::sync_button(int n, const Control& model) {
  if (!changed(&model, model)) return;
  const view::Look look = view::button_look(n, model, scale_);
  QPushButton* button = Cmd(n);
  button->setText(qtext(look.text));
  button->setFont(make_font(look.font, look.points));
  set_button_colour(button, qcolour(*look.background));
  place(button, look.place);
  button->setVisible(look.visible);
}

void MainWindow::sync_options() {
  if (changed(&form_.Frm1, form_.Frm1)) {
    const view::Look look = view::frame_look(form_.Frm1, scale_);
    frame_->setTitle(qtext(look.text));
    frame_->setFont(make_font(look.font, look.points));
    place(frame_, look.place);
    frame_->setVisible(look.visible);
  }
  const std::array<const Control*, 3> options = {&form_.Opt1, &form_.Opt2, &form_.Option3};
  for (std::size_t i = 0; i < options.size(); ++i) {
    const Control& model = *options[i];
    if (!changed(&model, model)) continue;
    const view::Look look = view::option_look(static_cast<int>(i), model, frame_->width(), scale_);
    QRadioButton* option = options_[i];
    option->setText(qtext(look.text));
    option->setFont(make_font(look.font, look.points));
    place(option, look.place);
    option->setVisible(look.visible);
  }
}

void MainWindow::sync_shapes() {
  const std::array<std::pair<const Control*, FilledRect*>, 2> shapes = {{{&form_.Shape1, shape1_},
                                                                          {&form_.Shape2, shape2_}}};
  for (int n = 1; n <= 2; ++n) {
    const auto& [model, widget] = shapes[static_cast<std::size_t>(n - 1)];
    if (!changed(model, *model)) continue;
    const view::Look look = view::shape_look(n, *model, scale_);
    place(widget, look.place);
    widget->set_fill(qcolour(*look.background));
    widget->setVisible(look.visible);
  }
}

void MainWindow::sync_board() {
  const Control& board = form_.Pic1;
  if (changed(&form_.Pic1, board)) {
    place(board_, scale_.rect(board));
    board_->setVisible(board.visible);
  }
  board_->show_print(form_.Pic1);
  for (int i = 0; i < BoardWidget::kCards; ++i) board_->show_card(i, form_.Pic2[static_cast<std::size_t>(i)]);
  cursor_read_anew_ = board_->follow_cards(card_spots(form_));
  sync_sprite();
}

void MainWindow::sync_sprite() { board_->show_sprite(form_.Pic5); }

void MainWindow::sync_menus() {
  for (const auto& [name, model] : view::menu_controls(form_)) {
    if (!changed(model, *model)) continue;
    const view::Look look = view::menu_look(*model);
    QAction* action = menu_entry(QString::fromUtf8(name));
    if (!look.text.empty()) action->setText(qtext(look.text));
    // A hidden entry's shortcut does nothing: Qt disables the shortcut with the entry.
    action->setVisible(look.visible);
  }
}

void MainWindow::sync_timers() {
  const std::array<const Timer*, 3> models = {&form_.Timer1, &form_.Timer2, &form_.Timer3};
  for (std::size_t i = 0; i < timers_.size(); ++i) {
    const int interval = models[i]->Interval;
    if (interval == intervals_[i]) continue;
    intervals_[i] = interval;
    if (interval <= 0) timers_[i].stop();
    else timers_[i].start(interval);
  }
}

void MainWindow::show_help() {
  if (!help_) help_ = new HelpWindow(app_dir_);
  help_->show_contents();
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
  run([this] { form_.Form_Unload(); });
  event->accept();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  auto* button = qobject_cast<QAbstractButton*>(watched);
  if (button && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Outside a dialog a push button takes no Enter; here every button of the window does.
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !key->isAutoRepeat() &&
        !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
      button->click();
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  const view::PixelRect at = scale_.rect(form_.Window);
  const QPoint corner = form_.Window.width > 0
                            ? QPoint(at.left, at.top)
                            : centred_on_screen(this, outer_size(), true);
  fix_outer_size_later(this, outer_size(), false, corner);
  if (!focus_given_) {
    focus_given_ = true;
    board_->setFocus();
  }
}

}  // namespace nemoka::ui
