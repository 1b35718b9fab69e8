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

#include "game/card_cursor.h"
#include "ui/accessibility.h"
#include "ui/board_widget.h"
#include "ui/design.h"
#include "ui/help_window.h"
#include "ui/meaning_window.h"
#include "ui/splash_window.h"
#include "ui/spoken_lines.h"
#include "ui/widget_look.h"
#include "ui/window_geometry.h"

namespace nemoka::ui {

namespace {

// Between two lines said in one breath: a pause for a speech synthesizer.
const QString kBetweenLines = QStringLiteral("　");

struct LabelDesign {
  FontSpec font;
  QColor background;  // invalid: transparent
  QColor text;
  const char* tip;
};

const std::array<LabelDesign, 6> kLabels = {{
    {{kGothic, 18}, kLightYellow, Qt::black, "この下に今回出る熟語が出ます"},
    {{kGothic, 21.75}, kLightCyan, Qt::black, "取った漢字が表示されます"},
    {{kGothic, 15.75}, kLightGrey, kDarkBlue, nullptr},
    {{kGothic, 20.25}, kLightGrey, kRed, nullptr},
    {{kGothic, 18}, QColor(), Qt::black, nullptr},
    {{kPGothic, 15.75, true}, kLightYellow, Qt::black, "面数と難易度を表示"},
}};

struct ButtonDesign {
  const char* caption;
  FontSpec font;
  QColor colour;
  const char* tip;
};

const std::array<ButtonDesign, 3> kButtons = {{
    {"スタート", {kGothic, 18}, kYellow, "この面がスタートします"},
    {"中途終了", {kPGothic, 18}, kLightYellow, "途中でやめるとき"},
    {"や め る", {kPGothic, 18, true}, kLightGrey, "ネモカをやめる"},
}};

const std::array<const char*, 3> kOptionCaptions = {" 初　級", " 中　級", " 上　級"};
const std::array<double, 3> kOptionTops = {360, 840, 1320};
const FontSpec kOptionFont{kGothic, 12, true};
const FontSpec kFrameFont{kPGothic, 9, true};

// Label captions break lines at a carriage return.
QString caption_text(const std::string& caption) {
  QString text = QString::fromStdString(caption);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

QString designed_or(const std::string& caption, const char* designed) {
  return caption.empty() ? QString::fromUtf8(designed) : QString::fromStdString(caption);
}

bool unplaced(const Control& c) { return c.width == 0 && c.height == 0 && c.left == 0 && c.top == 0; }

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
    painter.setPen(QColor(96, 96, 96));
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
      twips_y_(twips_y) {
  setWindowTitle(QStringLiteral("ネモカ Ⅲ"));
  build_menus();
  build_controls();
  describe_card_layers(board_, form_);
  board_->set_card_describer([this](int card) { return QString::fromStdString(card_description(form_, card)); });
  connect_events();
  resize(outer_size());
}

MainWindow::~MainWindow() { delete help_; }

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

  for (std::size_t i = 0; i < kButtons.size(); ++i) {
    auto* button = new QPushButton(QString::fromUtf8(kButtons[i].caption), surface);
    button->setFont(make_font(kButtons[i].font));
    set_button_colour(button, kButtons[i].colour);
    button->setToolTip(QString::fromUtf8(kButtons[i].tip));
    button->setAutoDefault(false);
    buttons_[i] = button;
  }

  frame_ = new QGroupBox(QStringLiteral("クラスの選択"), surface);
  frame_->setFont(make_font(kFrameFont));
  frame_->setToolTip(QStringLiteral("ゲームの難易度を選択"));
  set_background(frame_, kLightYellow);
  for (std::size_t i = 0; i < options_.size(); ++i) {
    auto* option = new QRadioButton(QString::fromUtf8(kOptionCaptions[i]), frame_);
    option->setFont(make_font(kOptionFont));
    set_button_colour(option, kLightYellow);
    set_background(option, kLightYellow);
    options_[i] = option;
  }

  for (std::size_t i = 0; i < kLabels.size(); ++i) {
    auto* label = new QLabel(surface);
    label->setTextFormat(Qt::PlainText);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setLineWidth(1);
    label->setMargin(1);
    label->setFont(make_font(kLabels[i].font));
    if (kLabels[i].background.isValid()) set_background(label, kLabels[i].background);
    set_text_colour(label, kLabels[i].text);
    if (kLabels[i].tip) label->setToolTip(QString::fromUtf8(kLabels[i].tip));
    labels_[i] = label;
  }
}

void MainWindow::build_menus() {
  QMenuBar* bar = menuBar();
  game_menu_ = bar->addMenu(QStringLiteral("ゲ ー ム 　&G　"));
  entries_[QStringLiteral("mnuGame")] = game_menu_->menuAction();
  auto entry = [this](QWidget* owner, const char* name, const char* caption,
                      const QKeySequence& keys = {}) {
    auto* action = new QAction(QString::fromUtf8(caption), owner);
    action->setObjectName(QString::fromUtf8(name));
    action->setShortcut(keys);
    owner->addAction(action);
    entries_[action->objectName()] = action;
    return action;
  };
  entry(game_menu_, "mnuSyokyu", "初　級 &F", QKeySequence(Qt::CTRL | Qt::Key_F));
  entry(game_menu_, "mnuChukyu", "中　級 &M", QKeySequence(Qt::CTRL | Qt::Key_M));
  entry(game_menu_, "mnuJoukyu", "上　級 &U", QKeySequence(Qt::CTRL | Qt::Key_U));
  game_menu_->addSeparator();
  entry(game_menu_, "mnuStart", "ゲームスタート　&S");
  game_menu_->addSeparator();
  entry(game_menu_, "mnuEnd", "やめる");
  entry(bar, "mnuRank", "　成 績 一 覧  &S　　　");
  entry(bar, "mnuJukugo", "熟 語 の 意 味 　&J");
  entry(bar, "mnuHlp", "   ヘルプ　&H");
  entry(bar, "mnuVer", "  バージョン情報  &V");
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

bool MainWindow::changed(const void* key, const Control& model) {
  Applied& applied = applied_[key];
  if (applied.done && applied.last == model) return false;
  applied.last = model;
  applied.done = true;
  return true;
}

void MainWindow::place(QWidget* widget, const Control& model) {
  widget->setGeometry(twips_to_px(model.left, twips_x_), twips_to_px(model.top, twips_y_),
                      twips_to_px(model.width, twips_x_), twips_to_px(model.height, twips_y_));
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
    if (form_.Window.width > 0)
      move(twips_to_px(form_.Window.left, twips_x_), twips_to_px(form_.Window.top, twips_y_));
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
  const LabelDesign& design = kLabels[static_cast<std::size_t>(n - 1)];
  QLabel* label = Lbl(n);
  label->setText(caption_text(model.caption));
  label->setFont(make_font(design.font, model.font_size));
  set_text_colour(label, colour_or(model.fore_colour, design.text));
  if (unplaced(model) && n == 6) label->move(twips_to_px(3480, twips_x_), 0);
  else label->move(twips_to_px(model.left, twips_x_), twips_to_px(model.top, twips_y_));
  label->adjustSize();  // the labels grow and shrink to fit their captions
  label->setVisible(model.visible);
}

void MainWindow::sync_button(int n, const Control& model) {
  if (!changed(&model, model)) return;
  const ButtonDesign& design = kButtons[static_cast<std::size_t>(n - 1)];
  QPushButton* button = Cmd(n);
  button->setText(designed_or(model.caption, design.caption));
  button->setFont(make_font(design.font, model.font_size));
  set_button_colour(button, colour_or(model.fill_colour, design.colour));
  place(button, model);
  button->setVisible(model.visible);
}

void MainWindow::sync_options() {
  if (changed(&form_.Frm1, form_.Frm1)) {
    frame_->setTitle(designed_or(form_.Frm1.caption, "クラスの選択"));
    frame_->setFont(make_font(kFrameFont, form_.Frm1.font_size));
    place(frame_, form_.Frm1);
    frame_->setVisible(form_.Frm1.visible);
  }
  const std::array<const Control*, 3> options = {&form_.Opt1, &form_.Opt2, &form_.Option3};
  for (std::size_t i = 0; i < options.size(); ++i) {
    const Control& model = *options[i];
    if (!changed(&model, model)) continue;
    QRadioButton* option = options_[i];
    option->setText(designed_or(model.caption, kOptionCaptions[i]));
    option->setFont(make_font(kOptionFont, model.font_size));
    if (model.width > 0) place(option, model);
    else
      option->setGeometry(twips_to_px(480, twips_x_), twips_to_px(kOptionTops[i], twips_y_),
                          frame_->width() - twips_to_px(540, twips_x_), twips_to_px(375, twips_y_));
    option->setVisible(model.visible);
  }
}

void MainWindow::sync_shapes() {
  if (changed(&form_.Shape1, form_.Shape1)) {
    place(shape1_, form_.Shape1);
    shape1_->set_fill(colour_or(form_.Shape1.fill_colour, Qt::white));
    shape1_->setVisible(form_.Shape1.visible);
  }
  if (changed(&form_.Shape2, form_.Shape2)) {
    place(shape2_, form_.Shape2);
    shape2_->set_fill(colour_or(form_.Shape2.fill_colour, kBoardGreen));
    shape2_->setVisible(form_.Shape2.visible && form_.Shape2.width > 0);
  }
}

void MainWindow::sync_board() {
  const Control& board = form_.Pic1;
  if (changed(&form_.Pic1, board)) {
    place(board_, board);
    board_->setVisible(board.visible);
  }
  board_->show_print(form_.Pic1);
  for (int i = 0; i < BoardWidget::kCards; ++i) board_->show_card(i, form_.Pic2[static_cast<std::size_t>(i)]);
  cursor_read_anew_ = board_->follow_cards(card_spots(form_));
  sync_sprite();
}

void MainWindow::sync_sprite() { board_->show_sprite(form_.Pic5); }

void MainWindow::sync_menus() {
  const std::array<std::pair<const char*, const Control*>, 10> menus = {{
      {"mnuGame", &form_.mnuGame},
      {"mnuSyokyu", &form_.mnuSyokyu},
      {"mnuChukyu", &form_.mnuChukyu},
      {"mnuJoukyu", &form_.mnuJoukyu},
      {"mnuStart", &form_.mnuStart},
      {"mnuEnd", &form_.mnuEnd},
      {"mnuRank", &form_.mnuRank},
      {"mnuJukugo", &form_.mnuJukugo},
      {"mnuHlp", &form_.mnuHlp},
      {"mnuVer", &form_.mnuVer},
  }};
  for (const auto& [name, model] : menus) {
    if (!changed(model, *model)) continue;
    QAction* action = menu_entry(QString::fromUtf8(name));
    if (!model->caption.empty()) action->setText(QString::fromStdString(model->caption));
    // A hidden entry's shortcut does nothing: Qt disables the shortcut with the entry.
    action->setVisible(model->visible);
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
  const QPoint corner = form_.Window.width > 0
                            ? QPoint(twips_to_px(form_.Window.left, twips_x_), twips_to_px(form_.Window.top, twips_y_))
                            : centred_on_screen(this, outer_size(), true);
  fix_outer_size_later(this, outer_size(), false, corner);
  if (!focus_given_) {
    focus_given_ = true;
    board_->setFocus();
  }
}

}  // namespace nemoka::ui
