// A whole game by keyboard: the card cursor on the board, its ring, the keys that press cards,
// the buttons of the main window, and every modal window answering Enter or Escape.
#include <QAccessible>
#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include "fixture.h"
#include "ui/accessibility.h"
#include "ui/board_widget.h"
#include "window_tests.h"

namespace nemoka::ui::test {

namespace {

// Stage 1 in play on a shown, active window, its timers held so nothing moves.
struct Play : Game {
  Play() {
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get())) qFatal("window not active");
    start_stage();
    for (int n = 1; n <= 3; ++n) window->timer(n).stop();
  }
  BoardWidget* board() const { return window->board(); }
  void key(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
};

constexpr int kFirstLayer2 = 45;  // stage 1: layer 2, row 3, column 1
constexpr int kUnderIt = 21;      // layer 1, row 4, column 3: covered by it

}  // namespace

class KeyboardTests : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { install_accessibility(); }
  void keys_press_cards_as_clicks_do_data();
  void keys_press_cards_as_clicks_do();
  void cursor_starts_on_top_and_follows_its_card();
  void ring_is_drawn_only_after_an_arrow();
  void main_window_buttons_by_tab_and_enter();
  void modal_windows_answer_the_keyboard();
};

void KeyboardTests::keys_press_cards_as_clicks_do_data() {
  QTest::addColumn<QList<int>>("keys");
  QTest::addColumn<QList<int>>("cards");    // the cards the keys press, in order
  QTest::addColumn<QList<int>>("buttons");  // and with which button
  QTest::addColumn<QString>("message");     // Lbl2 afterwards; "*" for the kanji of the first card
  QTest::newRow("Enter takes a free card") << QList<int>{Qt::Key_Return} << QList<int>{kFirstLayer2}
                                           << QList<int>{kLeftButton} << QStringLiteral("*");
  QTest::newRow("Space takes a free card") << QList<int>{Qt::Key_Space} << QList<int>{kFirstLayer2}
                                          << QList<int>{kLeftButton} << QStringLiteral("*");
  QTest::newRow("Enter on a covered card") << QList<int>{Qt::Key_Up, Qt::Key_Return} << QList<int>{kUnderIt}
                                           << QList<int>{kLeftButton} << QStringLiteral("取れません。");
  // The first card went, so the cursor moved to the nearest card, (4, 2): it is pressed right.
  QTest::newRow("Backspace gives back") << QList<int>{Qt::Key_Return, Qt::Key_Backspace}
                                        << QList<int>{kFirstLayer2, 20} << QList<int>{kLeftButton, kRightButton}
                                        << QStringLiteral("やり直しです。!!");
}

// A key reaches the game as the press of its button on the card under the cursor: the same
// signal, the same handler, the same outcome as a mouse press on that card.
void KeyboardTests::keys_press_cards_as_clicks_do() {
  QFETCH(QList<int>, keys);
  QFETCH(QList<int>, cards);
  QFETCH(QList<int>, buttons);
  QFETCH(QString, message);

  Play by_key;
  const QString first_kanji = by_key.board()->card_text(cards.first());
  QSignalSpy key_presses(by_key.board(), &BoardWidget::cardPressed);
  for (int key : keys) by_key.key(static_cast<Qt::Key>(key));

  Play by_mouse;
  QSignalSpy mouse_presses(by_mouse.board(), &BoardWidget::cardPressed);
  for (int i = 0; i < cards.size(); ++i) {
    const QPoint at = by_mouse.board()->mapTo(by_mouse.window.get(), by_mouse.board()->card_rect(cards[i]).center());
    QTest::mouseClick(by_mouse.window->windowHandle(), buttons[i] == kLeftButton ? Qt::LeftButton : Qt::RightButton,
                      {}, at);
  }

  QCOMPARE(key_presses.count(), cards.size());
  for (int i = 0; i < cards.size(); ++i) {
    QCOMPARE(key_presses[i], (QList<QVariant>{cards[i], buttons[i]}));
    QCOMPARE(mouse_presses[i], key_presses[i]);
  }
  for (Play* play : {&by_key, &by_mouse}) {
    const QString shown = play->window->Lbl(2)->text();
    QCOMPARE(shown, message == QLatin1String("*") ? play->board()->card_text(cards.first()) : message);
    QCOMPARE(play->form->Score, 0);
  }
  QCOMPARE(by_key.form->Taken_count, by_mouse.form->Taken_count);
  for (int i = 0; i < BoardWidget::kCards; ++i)
    QCOMPARE(by_key.board()->card_visible(i), by_mouse.board()->card_visible(i));
  QVERIFY(!first_kanji.isEmpty());
}

// The cursor starts a stage on the first card of layer 2, as the focus a tool reads; when
// its card is taken it moves to the nearest card, and a tool hears of the new one.
void KeyboardTests::cursor_starts_on_top_and_follows_its_card() {
  Play play;
  BoardWidget* board = play.board();
  QCOMPARE(board->cursor(), kFirstLayer2);
  QVERIFY(board->hasFocus());
  QAccessibleInterface* surface = QAccessible::queryAccessibleInterface(board);
  QCOMPARE(surface->focusChild(), board_piece_accessible(board, kFirstLayer2));
  QAccessibleInterface* top = board_piece_accessible(board, kFirstLayer2);
  QVERIFY(top->state().focused);
  QCOMPARE(top->text(QAccessible::Description), QStringLiteral("2段目、取れる"));
  QCOMPARE(board_piece_accessible(board, kUnderIt)->text(QAccessible::Description),
           QStringLiteral("1段目、下になっている"));
  QVERIFY(!board_piece_accessible(board, kUnderIt)->state().focused);

  play.key(Qt::Key_Return);
  QVERIFY(!board->card_visible(kFirstLayer2));
  QCOMPARE(board->cursor(), 20);  // (4, 2), the lowest of the four cards it lay on
  QCOMPARE(surface->focusChild(), board_piece_accessible(board, 20));
  // Taking the card freed the ones beneath it.
  QCOMPARE(board_piece_accessible(board, 20)->text(QAccessible::Description), QStringLiteral("1段目、取れる"));

  // When the stage ends, no card is left and no cursor either.
  ModalScript script({[](QWidget* modal) {
    auto* commentary = qobject_cast<CommentaryWindow*>(modal);
    if (commentary) commentary->button()->click();
    return commentary != nullptr;
  }});
  play.window->run([&] { play.form->Clear(); });
  QCOMPARE(script.left(), 0u);
  QCOMPARE(board->cursor(), -1);
  QCOMPARE(surface->focusChild(), nullptr);
}

// A mouse player sees nothing new: the ring shows only once an arrow key has been pressed,
// and only while the board has the focus.
void KeyboardTests::ring_is_drawn_only_after_an_arrow() {
  Play play;
  BoardWidget* board = play.board();
  const QRect card = board->card_rect(kFirstLayer2);
  const QRect dark = card.adjusted(-4, -4, 4, 4), light = card.adjusted(-6, -6, 6, 6);
  auto grab = [&] { return board->grab().toImage().convertToFormat(QImage::Format_RGB32); };
  const QImage before = grab();

  play.key(Qt::Key_Return);  // Enter takes the card under the cursor, but draws no ring
  play.window->run([&] { play.form->Pic1_MouseDown(kRightButton); });  // the card comes back
  QVERIFY(!board->cursor_ring_shown());
  QCOMPARE(grab(), before);

  play.key(Qt::Key_Down);  // to (5, 2); Up from there is (4, 2), Down from that is the card again
  play.key(Qt::Key_Up);
  play.key(Qt::Key_Down);
  QCOMPARE(board->cursor(), kFirstLayer2);
  QVERIFY(board->cursor_ring_shown());
  const QImage ringed = grab();
  int ring_pixels = 0, dark_before = 0;
  for (int y = 0; y < before.height(); ++y)
    for (int x = 0; x < before.width(); ++x) {
      const QPoint p(x, y);
      if (!light.contains(p) || card.contains(p)) {
        QCOMPARE(ringed.pixel(p), before.pixel(p));  // nothing else changed
        continue;
      }
      const bool in_dark = dark.contains(p);
      QCOMPARE(QColor(ringed.pixel(p)), in_dark ? QColor(0, 0, 160) : QColor(Qt::white));
      ++ring_pixels;
      dark_before += in_dark && QColor(before.pixel(p)) == QColor(0, 0, 160);
    }
  QCOMPARE(ring_pixels, light.width() * light.height() - card.width() * card.height());
  QVERIFY(dark_before < ring_pixels / 4);  // before, the card's surroundings showed

  play.window->Cmd(2)->setFocus();  // the focus leaves the board: so does the ring
  QCOMPARE(grab(), before);
}

// Before a game Tab reaches the start button, the quit button and the class choice, whose
// options the arrows go through; Enter and Space press them; Alt opens the menus.
void KeyboardTests::main_window_buttons_by_tab_and_enter() {
  Game game;
  game.window->show();
  game.window->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(game.window.get()));
  QCOMPARE(QApplication::focusWidget(), game.window->board());
  QList<QWidget*> reached;
  for (int i = 0; i < 12; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    if (QApplication::focusWidget() == game.window->board()) break;
    reached << QApplication::focusWidget();
  }
  QCOMPARE(reached, (QList<QWidget*>{game.window->Cmd(1), game.window->Cmd(3), game.window->Opt(1)}));

  game.window->Opt(1)->setFocus(Qt::TabFocusReason);
  QTest::keyClick(game.window->Opt(1), Qt::Key_Down);
  QCOMPARE(QApplication::focusWidget(), game.window->Opt(2));
  QTest::keyClick(game.window->Opt(2), Qt::Key_Space);
  QCOMPARE(game.form->Time_limit, 120);
  QCOMPARE(game.window->Lbl(6)->text(), QStringLiteral("第１面（中級）"));
  QTest::keyClick(game.window->Opt(2), Qt::Key_Down);  // within a chosen group, the arrow chooses
  QCOMPARE(game.form->Time_limit, 90);
  QTest::keyClick(game.window->Opt(3), Qt::Key_Up);
  QTest::keyClick(game.window->Opt(2), Qt::Key_Return);
  QCOMPARE(game.form->Time_limit, 120);
  // The game menu opens with its access key, and Escape closes it.
  QTest::keyClick(game.window.get(), Qt::Key_G, Qt::AltModifier);
  QTRY_VERIFY(game.window->game_menu()->isVisible());
  QTest::keyClick(game.window->game_menu(), Qt::Key_Escape);
  QTRY_VERIFY(!game.window->game_menu()->isVisible());
  game.window->Cmd(1)->setFocus();
  QTest::keyClick(game.window->Cmd(1), Qt::Key_Return);
  QCOMPARE(game.form->Timer1.Interval, 1000);  // the countdown runs
}

// Each modal window opens with the focus on its button (the name box on its text), and the
// keyboard answers it: the quit commentary closed by Escape, the name typed and entered, the
// record table closed by Enter, the quit question answered No by Enter.
void KeyboardTests::modal_windows_answer_the_keyboard() {
  Play play;
  auto keys_to = [](QWidget* modal, Qt::Key key) { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : modal, key); };
  bool commentary_button = false, table_button = false, name_text = false, no_button = false;
  ModalScript script({
      [&](QWidget* modal) {
        auto* commentary = qobject_cast<CommentaryWindow*>(modal);
        if (!commentary) return false;
        commentary_button = QApplication::focusWidget() == commentary->button();
        keys_to(modal, Qt::Key_Escape);  // as the close box: the quit goes on to the records
        return true;
      },
      [&](QWidget* modal) {
        auto* input = qobject_cast<QInputDialog*>(modal);
        if (!input) return false;
        name_text = qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr;
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("key"));
        keys_to(modal, Qt::Key_Return);
        return true;
      },
      [&](QWidget* modal) {
        auto* records = qobject_cast<RecordTableWindow*>(modal);
        if (!records) return false;
        table_button = QApplication::focusWidget() == records->button();
        keys_to(modal, Qt::Key_Return);
        return true;
      },
      [&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box) return false;
        no_button = QApplication::focusWidget() == box->button(QMessageBox::No);
        keys_to(modal, Qt::Key_Return);
        return true;
      },
  });
  play.window->Cmd(2)->setFocus();
  QTest::keyClick(play.window->Cmd(2), Qt::Key_Return);
  QVERIFY(commentary_button);
  QVERIFY(name_text);
  QVERIFY(table_button);
  QVERIFY(play.form2_model.Pic1.printed.size() > 1);
  const int row = play.g.Rank_row;
  QVERIFY(row >= 1 && play.form->best.Rec_name[static_cast<std::size_t>(row)].value_or("").starts_with("key "));
  play.window->menu_entry(QStringLiteral("mnuEnd"))->trigger();
  QVERIFY(no_button);
  QCOMPARE(script.left(), 0u);
  QCOMPARE(play.ends, 0);  // No: the game goes on
}

QObject* make_keyboard_tests() { return new KeyboardTests; }

}  // namespace nemoka::ui::test

#include "keyboard_tests.moc"
