// Every control where the layout puts it, in pixels, at the usual and at another density.
#include <QGroupBox>
#include <algorithm>
#include <map>
#include <QScreen>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "fixture.h"
#include "ui/board_widget.h"
#include "window_tests.h"

namespace nemoka::ui::test {

// A Qt Test object whose slots each check part of the layout; each slot ending in _data supplies
// the rows for the slot of the same name without that suffix.
class LayoutTests : public QObject {
  Q_OBJECT
 private slots:
  void main_controls_data();
  void main_controls();
  void labels_start_at_their_places();
  void cards_lie_on_the_board_grid();
  void side_window_controls_data();
  void side_window_controls();
  void window_outer_size_and_title();
  void controls_wear_their_designed_colours_data();
  void controls_wear_their_designed_colours();
};

using Getter = std::function<QWidget*(Game&)>;

// Builds one row per control and density, with three columns: the twips value, a getter that finds
// the control in a fresh Game, and the control's expected geometry.
void LayoutTests::main_controls_data() {
  QTest::addColumn<int>("twips");
  QTest::addColumn<Getter>("control");
  QTest::addColumn<QRect>("place");
  // Pixel-sized controls keep their pixels at any density; twip-sized ones do not.
  for (int twips : {15, 12}) {
    // Starts a row named like "Cmd1 at 12 twips/px" with the twips column already filled, and
    // returns its address because a lambda's deduced return type would copy the result rather than
    // keep the reference; callers dereference it to stream the getter and the rectangle.
    const auto row = [twips](const char* name) {
      return &(QTest::addRow("%s at %d twips/px", name, twips) << twips);
    };
    *row("Pic1") << Getter([](Game& g) -> QWidget* { return g.window->board(); }) << QRect(40, 22, 600, 534);
    *row("Shape1") << Getter([](Game& g) -> QWidget* { return g.window->Shape(1); }) << QRect(40, 620, 512, 32);
    // 595 twips over 15 twips/px is 39.67, kept as 40; over 12 twips/px it is 49.58, kept as 50,
    // so only the button height follows the density while the buttons' left edges and widths stay
    // the same.
    const int button_h = twips == 15 ? 40 : 50;  // 595 twips
    *row("Cmd1") << Getter([](Game& g) -> QWidget* { return g.window->Cmd(1); }) << QRect(266, 560, 220, button_h);
    *row("Cmd2") << Getter([](Game& g) -> QWidget* { return g.window->Cmd(2); }) << QRect(570, 560, 220, button_h);
    *row("Cmd3") << Getter([](Game& g) -> QWidget* { return g.window->Cmd(3); }) << QRect(800, 560, 200, button_h);
    // The frame scales its top and size by 15/12 (208 to 260, 177 to 221.25 kept as 221, 121 to
    // 151.25 kept as 151) but keeps its left at 680 at both densities.
    const QRect frame = twips == 15 ? QRect(680, 208, 177, 121) : QRect(680, 260, 221, 151);
    *row("Frm1") << Getter([](Game& g) -> QWidget* { return g.window->Frm1(); }) << frame;
  }
}

// Each row builds its own Game at that row's density, so no row sees another row's window;
// geometry() is relative to the control's parent.
void LayoutTests::main_controls() {
  QFETCH(int, twips);
  QFETCH(Getter, control);
  QFETCH(QRect, place);
  Game game(twips);
  QCOMPARE(control(game)->geometry(), place);
}

// Checked after start_stage: the labels must stand at these corners once a stage has begun, with
// the score caption reset to zero.
void LayoutTests::labels_start_at_their_places() {
  Game game;
  game.start_stage();
  const std::vector<std::pair<int, QPoint>> places = {
      {1, {663, 0}}, {2, {56, 560}}, {3, {653, 32}}, {6, {232, 0}}};
  for (const auto& [n, corner] : places) QCOMPARE(game.window->Lbl(n)->pos(), corner);
  // Labels grow to their captions: the score caption is wider than its starting 52 px.
  QVERIFY(game.window->Lbl(1)->width() > 52);
  QCOMPARE(game.window->Lbl(1)->text(), QStringLiteral("現在の得点＝ 0点"));
  // The option buttons sit in the frame, top to bottom, none chosen.
  QCOMPARE(game.window->Opt(1)->pos(), QPoint(32, 24));
  // Opt(2) is checked only for being unchosen; Opt(1) at y 24 and Opt(3) at y 88 bound the column
  // of buttons.
  QCOMPARE(game.window->Opt(3)->pos(), QPoint(32, 88));
  for (int n = 1; n <= 3; ++n) QVERIFY(!game.window->Opt(n)->isChecked());
}

// card_rect gives board-relative rectangles: cards 1 and 36 lie 300 px apart on both axes, five 60
// px steps, and card 45 is placed by its layer, row and column as the comment on its line says.
void LayoutTests::cards_lie_on_the_board_grid() {
  Game game;
  game.start_stage();
  BoardWidget* board = game.window->board();
  QCOMPARE(board->card_rect(1), QRect(30, 5, 60, 60));
  QCOMPARE(board->card_rect(36), QRect(330, 305, 60, 60));
  QCOMPARE(board->card_rect(45), QRect(120, 215, 60, 60));  // layer 2, row 3, column 1
  QVERIFY(board->card_visible(45));
  // Indices 0 and 37 bracket the check: neither holds a showing card after start_stage, while card
  // 45 does.
  QVERIFY(!board->card_visible(0));
  QVERIFY(!board->card_visible(37));
  // The drawn text must be the model's own string for the same layer 2, row 3, column 1, converted
  // from std::string.
  QCOMPARE(board->card_text(45), QString::fromStdString(game.form->Board[2][3][1]));
}

// Rows for the children of the three side windows and then the windows themselves, all checked at
// the Game's default density.
void LayoutTests::side_window_controls_data() {
  QTest::addColumn<Getter>("control");
  QTest::addColumn<QRect>("place");
  QTest::newRow("Form2.Pic1") << Getter([](Game& g) -> QWidget* { return g.form2->table(); }) << QRect(13, 24, 480, 360);
  QTest::newRow("Form2.Command1") << Getter([](Game& g) -> QWidget* { return g.form2->button(); }) << QRect(200, 385, 177, 41);
  QTest::newRow("Form3.Lbl1") << Getter([](Game& g) -> QWidget* { return g.form3->prompt(); }) << QRect(72, 16, 177, 57);
  QTest::newRow("Form3.Text1") << Getter([](Game& g) -> QWidget* { return g.form3->typed(); }) << QRect(96, 96, 105, 28);
  QTest::newRow("Form3.List1") << Getter([](Game& g) -> QWidget* { return g.form3->list(); }) << QRect(96, 128, 105, 110);
  QTest::newRow("Form3.Text2") << Getter([](Game& g) -> QWidget* { return g.form3->meaning(); }) << QRect(232, 88, 225, 185);
  QTest::newRow("Form3.Cmd1") << Getter([](Game& g) -> QWidget* { return g.form3->button(); }) << QRect(232, 276, 129, 49);
  QTest::newRow("Form4.Lbl1") << Getter([](Game& g) -> QWidget* { return g.form4->remark(); }) << QRect(32, 8, 169, 152);
  QTest::newRow("Form4.Picture1") << Getter([](Game& g) -> QWidget* { return g.form4->picture(); }) << QRect(200, 0, 121, 169);
  QTest::newRow("Form4.Cmd1") << Getter([](Game& g) -> QWidget* { return g.form4->button(); }) << QRect(88, 168, 121, 41);
  // The windows themselves, centred on the screen.
  const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
  // Integer division floors the margin: a 320-wide window on a 1025-wide screen starts at x 352,
  // not 352.5.
  const auto centred = [screen](int w, int h) {
    return QRect((screen.width() - w) / 2, (screen.height() - h) / 2, w, h);
  };
  QTest::newRow("Form2 window") << Getter([](Game& g) -> QWidget* { return g.form2.get(); }) << centred(640, 460);
  QTest::newRow("Form3 window") << Getter([](Game& g) -> QWidget* { return g.form3.get(); }) << centred(640, 440);
  QTest::newRow("Form4 window") << Getter([](Game& g) -> QWidget* { return g.form4.get(); }) << centred(320, 240);
}

// Unlike main_controls, the Game is built without a density argument, so these rectangles hold
// only for its default.
void LayoutTests::side_window_controls() {
  QFETCH(Getter, control);
  QFETCH(QRect, place);
  Game game;
  QCOMPARE(control(game)->geometry(), place);
}

void LayoutTests::window_outer_size_and_title() {
  Game game;
  game.window->show();
  QVERIFY(QTest::qWaitForWindowExposed(game.window.get()));
  // frameGeometry includes the title bar and borders, so 1024x744 is the outer size; QTRY_COMPARE
  // retries because the frame may only settle after the window is exposed.
  QTRY_COMPARE(game.window->frameGeometry().size(), QSize(1024, 744));
  QCOMPARE(game.window->windowTitle(), QStringLiteral("ネモカ Ⅲ"));
  // Centred across the screen, at its top; on a screen narrower than the window it overhangs
  // both edges equally.
  const int screen_width = QGuiApplication::primaryScreen()->geometry().width();
  // (The offscreen platform's simulated frame may shift a corner off the screen by its 2-pixel
  // margin, so the left is checked to within that margin.)
  QTRY_VERIFY(std::abs(game.window->frameGeometry().left() - (screen_width - 1024) / 2) <= 2);
  // The top must be exactly 0; only the left edge is given the 2-pixel margin.
  QCOMPARE(game.window->frameGeometry().top(), 0);
  // The board comes first and holds the focus.
  QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(game.window->board()));
}

// Each row pairs a control with the colour it should show: Cmd1 is plain yellow, the other
// main-window controls share the lighter yellow, and the meaning window's label is paler still.
void LayoutTests::controls_wear_their_designed_colours_data() {
  QTest::addColumn<Getter>("control");
  QTest::addColumn<QColor>("colour");
  const QColor light_yellow(255, 255, 128), pale_yellow(255, 255, 192);
  QTest::newRow("Cmd2") << Getter([](Game& g) -> QWidget* { return g.window->Cmd(2); }) << light_yellow;
  QTest::newRow("Frm1") << Getter([](Game& g) -> QWidget* { return g.window->Frm1(); }) << light_yellow;
  QTest::newRow("Opt1") << Getter([](Game& g) -> QWidget* { return g.window->Opt(1); }) << light_yellow;
  QTest::newRow("Option3") << Getter([](Game& g) -> QWidget* { return g.window->Opt(3); }) << light_yellow;
  QTest::newRow("Lbl1") << Getter([](Game& g) -> QWidget* { return g.window->Lbl(1); }) << light_yellow;
  QTest::newRow("Lbl6") << Getter([](Game& g) -> QWidget* { return g.window->Lbl(6); }) << light_yellow;
  QTest::newRow("Cmd1") << Getter([](Game& g) -> QWidget* { return g.window->Cmd(1); }) << QColor(255, 255, 0);
  QTest::newRow("Form3.Lbl1") << Getter([](Game& g) -> QWidget* { return g.form3->prompt(); }) << pale_yellow;
}

// The colour that covers most of a control, as it is painted, is its background. A push
// button is shaded by the style, so its button colour is read instead.
void LayoutTests::controls_wear_their_designed_colours() {
  QFETCH(Getter, control);
  QFETCH(QColor, colour);
  Game game;
  game.window->sync();
  QWidget* widget = control(game);
  // Only push buttons skip the pixel count; every other control is judged by its rendered pixels.
  if (qobject_cast<QPushButton*>(widget)) {
    QCOMPARE(widget->palette().color(QPalette::Button), colour);
    return;
  }
  const QImage image = widget->grab().toImage();
  std::map<QRgb, int> counts;
  // Counts each pixel's colour with alpha forced to opaque, so pixels that differ only in alpha
  // are counted as one colour.
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y) | 0xff000000u];
  // max_element keeps the first of several equal counts, and std::map is ordered by QRgb, so a tie
  // goes to the numerically smaller colour.
  const auto most = std::max_element(counts.begin(), counts.end(),
                                     [](const auto& a, const auto& b) { return a.second < b.second; });
  QCOMPARE(QColor(most->first), colour);
}

// Factory for the test runner; the caller owns the returned object.
QObject* make_layout_tests() { return new LayoutTests; }

}  // namespace nemoka::ui::test

#include "layout_tests.moc"
