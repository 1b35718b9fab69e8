// Presses on the board as a player makes them: through the window, at a place.
#include <QLabel>
#include <QPainter>
#include <QTest>
#include <QWindow>

#include "fixture.h"
#include "ui/board_widget.h"
#include "ui/print_list.h"
#include "window_tests.h"

namespace nemoka::ui::test {

namespace {

// A stage 1 in play on a shown window, its timers held so nothing moves under the mouse.
struct Play : Game {
  Play() {
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) qFatal("window not exposed");
    start_stage();
    for (int n = 1; n <= 3; ++n) window->timer(n).stop();
  }
  void press(QPoint board_point, Qt::MouseButton button) {
    const QPoint at = window->board()->mapTo(window.get(), board_point);
    QTest::mousePress(window->windowHandle(), button, {}, at);
    QTest::mouseRelease(window->windowHandle(), button, {}, at);
  }
};

}  // namespace

class BoardTests : public QObject {
  Q_OBJECT
 private slots:
  void press_on_card_reaches_pick_data();
  void press_on_card_reaches_pick();
  void right_press_gives_back();
  void sprite_tick_moves_the_sprite_to_its_model_place();
  void press_on_sprite_does_nothing();
  void board_drawn_in_pieces_matches_board_drawn_whole_data();
  void board_drawn_in_pieces_matches_board_drawn_whole();
  void bold_print_is_thick_at_every_size_data();
  void bold_print_is_thick_at_every_size();
};

void BoardTests::press_on_card_reaches_pick_data() {
  QTest::addColumn<QPoint>("point");
  QTest::addColumn<Qt::MouseButton>("button");
  QTest::addColumn<int>("card");
  QTest::addColumn<int>("layer");
  QTest::addColumn<int>("row");
  QTest::addColumn<int>("col");
  // Card 26 (layer 1, row 5, column 2) lies partly under card 45 (layer 2, row 3, column 1).
  QTest::newRow("left, layer 1") << QPoint(100, 290) << Qt::LeftButton << 26 << 1 << 5 << 2;
  QTest::newRow("middle, layer 1") << QPoint(100, 290) << Qt::MiddleButton << 26 << 1 << 5 << 2;
  QTest::newRow("left, where layer 2 lies over layer 1") << QPoint(130, 250) << Qt::LeftButton << 45 << 2 << 3 << 1;
  QTest::newRow("left, top-left card") << QPoint(31, 6) << Qt::LeftButton << 1 << 1 << 1 << 1;
}

void BoardTests::press_on_card_reaches_pick() {
  QFETCH(QPoint, point);
  QFETCH(Qt::MouseButton, button);
  QFETCH(int, card);
  QFETCH(int, layer);
  QFETCH(int, row);
  QFETCH(int, col);
  Play play;
  play.press(point, button);
  QCOMPARE(play.form->Pick_card, card);
  QCOMPARE(play.form->Pick_layer, layer);
  QCOMPARE(play.form->Pick_row, row);
  QCOMPARE(play.form->Pick_col, col);
  // A free card is taken and hidden, a covered one stays.
  const bool free = play.form->Pick_free == 1;
  QCOMPARE(play.window->board()->card_visible(card), !free);
  QCOMPARE(play.form->Taken_count, free ? 2 : 1);
}

void BoardTests::right_press_gives_back() {
  Play play;
  play.press(QPoint(130, 250), Qt::LeftButton);  // takes card 45
  QVERIFY(!play.window->board()->card_visible(45));
  play.press(QPoint(31, 6), Qt::RightButton);  // on a card: gives back the attempt
  QVERIFY(play.window->board()->card_visible(45));
  QCOMPARE(play.window->Lbl(2)->text(), QStringLiteral("やり直しです。!!"));
  QCOMPARE(play.form->Taken_count, 1);

  play.form->Lbl2.caption.clear();
  play.window->sync();
  play.press(QPoint(31, 6), Qt::LeftButton);
  play.press(QPoint(580, 500), Qt::RightButton);  // on the bare board
  QCOMPARE(play.window->Lbl(2)->text(), QStringLiteral("やり直しです。!!"));
  QCOMPARE(play.form->Taken_count, 1);
  QVERIFY(play.window->board()->card_visible(1));
}

void BoardTests::sprite_tick_moves_the_sprite_to_its_model_place() {
  Play play;
  BoardWidget* board = play.window->board();
  const QPoint start = board->sprite_rect().topLeft();
  bool moved = false;
  play.window->timer(3).start(5);
  for (int wait = 0; wait < 20; ++wait) {
    QTest::qWait(20);
    const QPoint model(static_cast<int>(play.form->Pic5.left), static_cast<int>(play.form->Pic5.top));
    QCOMPARE(board->sprite_rect().topLeft(), model);
    moved = moved || model != start;
  }
  play.window->timer(3).stop();
  QVERIFY(moved);
  QVERIFY(board->sprite_visible());
}

void BoardTests::press_on_sprite_does_nothing() {
  Play play;
  play.form->Pic5.left = 110;  // over card 45 and its neighbours
  play.form->Pic5.top = 200;
  play.window->sync();
  QVERIFY(play.window->board()->sprite_visible());
  const int score = play.form->Score;
  const std::string lbl2 = play.form->Lbl2.caption;
  for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
    play.press(QPoint(150, 250), button);
    QCOMPARE(play.form->Pick_card, 0);
    QCOMPARE(play.form->Taken_count, 1);
    QCOMPARE(play.form->Score, score);
    QCOMPARE(play.form->Lbl2.caption, lbl2);
  }
  QVERIFY(play.window->board()->card_visible(45));
}

void BoardTests::board_drawn_in_pieces_matches_board_drawn_whole_data() {
  QTest::addColumn<bool>("in_play");
  QTest::newRow("title printed on the board") << false;
  QTest::newRow("cards, with the wandering picture over them") << true;
}

// A step of the wandering picture repaints a small piece of the board, its cards and the
// picture: each piece, drawn on its own, must be the same as that part of the whole board.
void BoardTests::board_drawn_in_pieces_matches_board_drawn_whole() {
  QFETCH(bool, in_play);
  Game game;
  game.window->show();
  QVERIFY(QTest::qWaitForWindowExposed(game.window.get()));
  if (in_play) {
    game.start_stage();
    for (int n = 1; n <= 3; ++n) game.window->timer(n).stop();
    game.form->Pic5.left = 110;
    game.form->Pic5.top = 200;
    game.window->sync();
  }
  BoardWidget* board = game.window->board();
  QVERIFY(board->isVisible());
  const QImage whole = board->grab().toImage();
  QImage pieces(whole.size(), whole.format());
  pieces.fill(Qt::red);
  {
    QPainter painter(&pieces);
    // Odd sizes, so no piece lines up with another's edges or the drawing's own steps.
    for (int y = 0; y < board->height(); y += 37)
      for (int x = 0; x < board->width(); x += 53)
        painter.drawImage(QPoint(x, y), board->grab(QRect(x, y, 53, 37) & board->rect()).toImage());
  }
  QCOMPARE(pieces, whole);
}

void BoardTests::bold_print_is_thick_at_every_size_data() {
  QTest::addColumn<double>("points");
  // 40 and 80 pixels: either side of the size from which text is drawn from its outlines.
  QTest::newRow("30 pt, the ending's bonus line") << 30.0;
  QTest::newRow("50 pt, the board's title") << 50.0;
  QTest::newRow("60 pt, the ending's heading") << 60.0;
}

// The board's face is designed bold: a bold print carries clearly more ink than the same print
// regular, however large.
void BoardTests::bold_print_is_thick_at_every_size() {
  QFETCH(double, points);
  const auto ink = [points](bool bold) {
    QImage image(640, 160, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const PrintItem title{"ネモカⅢ", 0.0, 0.0, 0, points, bold, false};
    paint_print_list(painter, {title}, view::FontSpec{view::Face::PMincho, points, false}, 1, 1);
    painter.end();
    long long sum = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) sum += 255 - qGray(image.pixel(x, y));
    return static_cast<double>(sum);
  };
  const double regular = ink(false), bold = ink(true);
  QVERIFY2(regular > 0, "the print is drawn");
  QVERIFY2(bold > 1.4 * regular, qPrintable(QStringLiteral("bold %1, regular %2").arg(bold).arg(regular)));
}

QObject* make_board_tests() { return new BoardTests; }

}  // namespace nemoka::ui::test

#include "board_tests.moc"
