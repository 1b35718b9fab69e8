// The modal windows: closed by their button or their close box, with the clock ticking on.
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "fixture.h"
#include "ui/board_widget.h"
#include "window_tests.h"

namespace nemoka::ui::test {

// Each test scripts the modal windows that one action opens, then checks what the scripted steps
// recorded once that action has returned.
class ModalTests : public QObject {
  Q_OBJECT
 private slots:
  void quit_commentary_closed_by_close_box_goes_on_to_the_records();
  void quit_commentary_closed_by_button_ends_the_program();
  void quit_button_saves_and_ends();
  void closing_the_window_tells_saves_and_ends();
  void quit_question_answered_no_changes_nothing();
};

// qobject_cast yields null when the modal is some other kind of window, so each step below returns
// false for windows it is not meant to handle.
template <class W>
static W* as(QWidget* modal) {
  return qobject_cast<W*>(modal);
}

void ModalTests::quit_commentary_closed_by_close_box_goes_on_to_the_records() {
  Game game;
  game.start_stage();
  // Counts the timeouts of timer 3 that happen while the commentary window is visible.
  int ticks_while_open = 0;
  QElapsedTimer open_for;
  QObject::connect(&game.window->timer(3), &QTimer::timeout, [&] {
    if (game.form4->isVisible()) ++ticks_while_open;
  });
  QString remark, name_prompt, name_title, table;
  bool buttons_hidden_under_commentary = false;
  // Steps for the commentary, the name input and the record table, in that order; the test then
  // expects no step left.
  ModalScript script({
      [&](QWidget* modal) {
        auto* commentary = as<CommentaryWindow>(modal);
        if (!commentary) return false;
        // The first call starts the stopwatch, records Cmd2's state and restarts timer 3 at 100
        // ms, which was stopped with the other timers before the click.
        if (!open_for.isValid()) {
          open_for.start();
          // No tick has run since the click: only the opening of the window showed the model.
          buttons_hidden_under_commentary = game.window->Cmd(2)->isHidden();
          game.window->timer(3).start(100);
        }
        // Returning false leaves the window open: at one tick per 100 ms, 600 ms allows about six
        // ticks, and the test asks for at least three.
        if (open_for.elapsed() < 600) return false;  // let the sprite's clock tick meanwhile
        remark = commentary->remark()->text();
        commentary->close();  // the close box
        return true;
      },
      [&](QWidget* modal) {
        auto* input = as<QInputDialog>(modal);
        if (!input) return false;
        name_prompt = input->labelText();
        name_title = input->windowTitle();
        // Fills the line edit and presses OK through the button box, as a player would, rather
        // than accepting the dialog directly.
        input->findChild<QLineEdit*>()->setText(QStringLiteral("テスト"));
        input->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        return true;
      },
      [&](QWidget* modal) {
        auto* records = as<RecordTableWindow>(modal);
        if (!records) return false;
        table = records->table()->printed_text();
        records->button()->click();
        return true;
      },
  });
  // All three timers stop before the click, so only the timer 3 restarted inside the script can
  // tick while the modal is open.
  for (int n = 1; n <= 3; ++n) game.window->timer(n).stop();
  game.window->Cmd(2)->click();
  QCOMPARE(script.left(), 0u);
  // Closing the commentary by its close box does not end the program, unlike its button in the
  // next test.
  QCOMPARE(game.ends, 0);
  QVERIFY(remark.startsWith(QStringLiteral("中途終了です。")));
  QVERIFY2(buttons_hidden_under_commentary, "the main window shows the model before a modal opens");
  QVERIFY2(ticks_while_open >= 3, "timer ticks go on while a modal window is open");
  QCOMPARE(name_prompt, QStringLiteral("第 1入賞です。名前の入力を"));
  QCOMPARE(name_title, QStringLiteral("名前入力"));
  QVERIFY(table.contains(QStringLiteral("テスト")));
  QVERIFY(!game.form2->isVisible());
  QCOMPARE(game.window->Cmd(1)->text(), QStringLiteral("新規スタート"));
  QVERIFY(!game.window->Cmd(3)->isHidden());
  QVERIFY(game.window->Cmd(2)->isHidden());
}

void ModalTests::quit_commentary_closed_by_button_ends_the_program() {
  Game game;
  game.start_stage();
  // Play_total is read before quitting so that the test can show the button path records no play.
  const int plays = game.g.plays.Play_total;
  ModalScript script({[](QWidget* modal) {
    auto* commentary = as<CommentaryWindow>(modal);
    if (!commentary) return false;
    commentary->button()->click();
    return true;
  }});
  game.window->Cmd(2)->click();
  QCOMPARE(script.left(), 0u);
  QCOMPARE(game.ends, 1);
  QCOMPARE(game.g.plays.Play_total, plays);  // not ranked
  // No modal window may still be open once the program has been told to end.
  QVERIFY(!QApplication::activeModalWidget());
}

// Cmd3 ends the program with no modal step scripted and writes both log files into app_dir.
void ModalTests::quit_button_saves_and_ends() {
  Game game;
  game.window->Cmd(3)->click();
  QCOMPARE(game.ends, 1);
  QVERIFY(QFile::exists(game.app_dir + QStringLiteral("nemoka.log")));
  QVERIFY(QFile::exists(game.app_dir + QStringLiteral("Kiroku.log")));
}

void ModalTests::closing_the_window_tells_saves_and_ends() {
  Game game;
  game.window->show();
  QVERIFY(QTest::qWaitForWindowExposed(game.window.get()));
  QString told, title;
  ModalScript script({[&](QWidget* modal) {
    auto* box = as<QMessageBox>(modal);
    if (!box) return false;
    told = box->text();
    title = box->windowTitle();
    box->button(QMessageBox::Ok)->click();
    return true;
  }});
  // Closing the main window must first show the message box; its OK then ends the program and
  // Kiroku.log is saved.
  game.window->close();
  QCOMPARE(script.left(), 0u);
  QCOMPARE(told, QStringLiteral("ネモカを終了します。"));
  QCOMPARE(title, QStringLiteral("ネモカⅢ"));
  QCOMPARE(game.ends, 1);
  QVERIFY(QFile::exists(game.app_dir + QStringLiteral("Kiroku.log")));
}

void ModalTests::quit_question_answered_no_changes_nothing() {
  Game game;
  // Placeholder values that the step overwrites; if the box never appears, the comparisons below
  // fail on them.
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QString question;
  QAbstractButton* default_button = nullptr;
  QMessageBox::StandardButton default_is = QMessageBox::NoButton;
  ModalScript script({[&](QWidget* modal) {
    auto* box = as<QMessageBox>(modal);
    if (!box) return false;
    icon = box->icon();
    default_button = box->defaultButton();
    // standardButton maps the default button back to its standard role, which the test expects to
    // be No.
    default_is = box->standardButton(default_button);
    question = box->text();
    box->button(QMessageBox::No)->click();
    return true;
  }});
  game.window->menu_entry(QStringLiteral("mnuEnd"))->trigger();
  QCOMPARE(script.left(), 0u);
  QCOMPARE(question, QStringLiteral("ネモカをやめますか？"));
  QCOMPARE(icon, QMessageBox::Warning);
  QCOMPARE(default_is, QMessageBox::No);
  QCOMPARE(game.ends, 0);
  // Answering No leaves Kiroku.log unwritten, unlike closing the window.
  QVERIFY(!QFile::exists(game.app_dir + QStringLiteral("Kiroku.log")));
}

// Factory for the test runner; the caller owns the returned object.
QObject* make_modal_tests() { return new ModalTests; }

}  // namespace nemoka::ui::test

#include "modal_tests.moc"
