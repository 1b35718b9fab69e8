// What assistive tools read of the painted parts of the windows: the cards of every stage
// shape, the board's printed lines, the record table's lines.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include "fixture.h"
#include "ui/accessibility.h"
#include "ui/board_widget.h"
#include "ui/main_window.h"
#include "ui/meaning_window.h"
#include "ui/spoken_lines.h"
#include "window_tests.h"

namespace nemoka::ui::test {

namespace {

bool holds_card(const std::string& cell) { return cell != "-2" && cell != "0" && cell != "-1"; }

QAccessibleInterface* accessible(QObject* object) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
  if (!iface) qFatal("no accessible object");
  return iface;
}

}  // namespace

class AccessibilityTests : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { install_accessibility(); }
  void cards_read_kanji_layer_and_place_data();
  void cards_read_kanji_layer_and_place();
  void board_reads_the_lines_on_it();
  void record_table_reads_its_lines();
  void meaning_box_is_named_by_its_prompt();
  void news_is_spoken_as_a_notification();
  void commentary_is_described_by_its_remark();
  void news_ends_with_the_cursors_card_when_it_reads_anew();
  void a_pick_is_said_once_and_no_card_before_the_deal();
  void spaced_captions_and_the_board_say_what_they_are();
  void menus_and_their_entries_are_named_as_said();
};

void AccessibilityTests::cards_read_kanji_layer_and_place_data() {
  QTest::addColumn<int>("stage");
  QTest::addColumn<int>("cards");
  // One stage of each board shape, and one whose layer-2 block has an empty middle row.
  QTest::newRow("stage 1") << 1 << 40;
  QTest::newRow("stage 3") << 3 << 52;
  QTest::newRow("stage 5") << 5 << 72;
  QTest::newRow("stage 8") << 8 << 80;
}

// Each card on the board reads as a button named by the kanji in its cell, described by the
// cell's layer, at its place; it shows unless wholly under other cards; no other card shows;
// the press action takes it like a click.
void AccessibilityTests::cards_read_kanji_layer_and_place() {
  QFETCH(int, stage);
  QFETCH(int, cards);
  Game game;
  game.window->show();
  QVERIFY(QTest::qWaitForWindowExposed(game.window.get()));
  game.form->Stage_no = stage;
  game.start_stage();
  for (int n = 1; n <= 3; ++n) game.window->timer(n).stop();
  BoardWidget* board = game.window->board();

  int read = 0, upper = -1, unseen = 0;
  for (int layer = 1; layer <= 3; ++layer)
    for (int row = 0; row < 10; ++row)
      for (int col = 0; col < 10; ++col) {
        const std::string& cell = game.form->Board[static_cast<std::size_t>(layer)][static_cast<std::size_t>(row)]
                                                  [static_cast<std::size_t>(col)];
        if (!holds_card(cell)) continue;
        const int n = game.form->card_number(layer, row, col);
        QAccessibleInterface* card = board_piece_accessible(board, n);
        QCOMPARE(card->role(), QAccessible::Button);
        QCOMPARE(card->text(QAccessible::Name), QString::fromStdString(cell));
        // A layer-1 card is covered by a layer-2 card one or two rows up and columns left, and
        // wholly covered, unseen, by four.
        int covering = 0;
        for (int r = row - 2; layer == 1 && r < row; ++r)
          for (int c = col - 2; c < col; ++c)
            covering += r >= 1 && c >= 1 && holds_card(game.form->Board[2][static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
        QCOMPARE(card->text(QAccessible::Description),
                 QString::number(layer) + QStringLiteral("段目、") +
                     (covering > 0 ? QStringLiteral("下になっている") : QStringLiteral("取れる")));
        QCOMPARE(card->state().invisible, covering == 4);
        unseen += covering == 4;
        QCOMPARE(card->rect(), QRect(board->mapToGlobal(board->card_rect(n).topLeft()), QSize(60, 60)));
        if (layer == 2) upper = n;
        ++read;
      }
  QCOMPARE(read, cards);
  int showing = 0;
  QAccessibleInterface* surface = accessible(board);
  for (int i = 0; i < surface->childCount(); ++i) {
    QAccessibleInterface* child = surface->child(i);
    showing += child->role() == QAccessible::Button && !child->state().invisible;
  }
  QCOMPARE(showing, cards - unseen);
  QCOMPARE(unseen, stage >= 7 ? 9 : 0);

  QVERIFY(upper > 0);  // a layer-2 card is always free
  QAccessibleInterface* card = board_piece_accessible(board, upper);
  QVERIFY(card->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
  card->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  QTRY_VERIFY(card->state().invisible);
  QCOMPARE(game.form->Pick_card, upper);
  QCOMPARE(game.form->Taken_count, 2);
}

// The board is named by the lines printed on it that lie on it, an idiom printed top to
// bottom read as one word; lines of the ending scroll above or below it are not read.
void AccessibilityTests::board_reads_the_lines_on_it() {
  QTemporaryDir dir;
  BoardWidget board(dir.path() + QLatin1Char('/'), nullptr);
  board.resize(600, 534);
  Surface printed;
  printed.FontSize = 40;
  printed.set_CurrentY(-200);
  printed.Print("上に出た行");
  const std::array<const char*, 4> column = {"一", "石", "二", "鳥"};
  for (std::size_t j = 0; j < column.size(); ++j) {
    printed.set_CurrentX(220);
    printed.set_CurrentY(50 + 68 * static_cast<double>(j));
    printed.Print(column[j]);
  }
  printed.set_CurrentX(90);
  printed.Print("満願");
  printed.Print("  ");
  printed.set_CurrentY(400);
  printed.Print("得点", false);
  printed.Print(" 120 ", false);
  printed.Print("点");
  printed.set_CurrentY(560);
  printed.Print("下に隠れた行");
  printed.revision = 1;
  board.show_print(printed);
  QAccessibleInterface* iface = accessible(&board);
  QCOMPARE(iface->role(), QAccessible::Canvas);
  QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("一石二鳥\n満願\n得点 120 点"));
  // The wandering picture is decoration: a graphic with nothing to read, at its place.
  QAccessibleInterface* sprite = board_piece_accessible(&board, BoardWidget::kCards);
  QCOMPARE(sprite->role(), QAccessible::Graphic);
  QVERIFY(sprite->text(QAccessible::Name).isEmpty());
  QVERIFY(sprite->state().invisible);
  Control place;
  place.left = 100;
  place.top = 50;
  place.visible = true;
  board.show_sprite(place);
  QCOMPARE(sprite->rect(), QRect(board.mapToGlobal(QPoint(100, 50)), QSize(85, 120)));
  QCOMPARE(iface->childAt(board.mapToGlobal(QPoint(110, 60)).x(), board.mapToGlobal(QPoint(110, 60)).y()), sprite);
}

// The record table reads as its lines, one static text each at its place; a line that goes
// away on the next showing reads as hidden to a tool still holding it.
void AccessibilityTests::record_table_reads_its_lines() {
  Game game;
  game.form2->show();
  QVERIFY(QTest::qWaitForWindowExposed(game.form2.get()));
  TablePicture* table = game.form2->table();
  Surface printed;
  printed.FontSize = 15;
  printed.Print(" 順位 得点");
  for (int i = 1; i <= 2; ++i) {
    printed.set_CurrentX(150);
    printed.set_CurrentY(375 * i + 150);
    printed.Print(" 0" + std::to_string(i) + "位 00100点");
  }
  table->show_print(printed);
  QAccessibleInterface* iface = accessible(table);
  QCOMPARE(iface->childCount(), 3);
  const QStringList expected = {QStringLiteral("順位 得点"), QStringLiteral("01位 00100点"),
                                QStringLiteral("02位 00100点")};
  const QRect area(table->mapToGlobal(QPoint(0, 0)), table->size());
  for (int i = 0; i < 3; ++i) {
    QAccessibleInterface* line = iface->child(i);
    QCOMPARE(line->role(), QAccessible::StaticText);
    QCOMPARE(line->text(QAccessible::Name), expected[i]);
    QCOMPARE(line->parent(), iface);
    QCOMPARE(iface->indexOfChild(line), i);
    QVERIFY(area.contains(line->rect()));
    if (i > 0) QVERIFY(line->rect().top() > iface->child(i - 1)->rect().top());
  }
  QAccessibleInterface* last = iface->child(2);
  Surface fewer;
  fewer.Print("名前");
  table->show_print(fewer);
  QCOMPARE(iface->childCount(), 1);
  QCOMPARE(iface->child(0)->text(QAccessible::Name), QStringLiteral("名前"));
  QVERIFY(last->state().invisible);
  QCOMPARE(iface->indexOfChild(last), -1);
}

void AccessibilityTests::meaning_box_is_named_by_its_prompt() {
  Game game;
  game.window->run([&] { game.form->mnuJukugo_Click(); });
  QAccessibleInterface* box = accessible(game.form3->typed());
  QCOMPARE(box->role(), QAccessible::EditableText);
  QCOMPARE(box->text(QAccessible::Name), QStringLiteral("下の欄に熟語を入力するか、リストから選んでください。"));
}

// The announcer's news goes out as notifications in a status bar, one utterance a look, the
// latest showing; news found before a modal window waits for the next look; the summary key
// speaks wherever the focus is.
void AccessibilityTests::news_is_spoken_as_a_notification() {
  Game game;
  game.window->show();
  QVERIFY(QTest::qWaitForWindowActive(game.window.get()));
  SpokenLines* lines = game.window->spoken_lines();
  QAccessibleInterface* bar = accessible(lines);
  QCOMPARE(bar->role(), QAccessible::StatusBar);
  QCOMPARE(bar->childCount(), SpokenLines::kPlaces);
  QCOMPARE(lines->latest(), -1);

  game.start_stage();
  QTRY_COMPARE(lines->latest(), 1);
  QVERIFY(lines->text(0).startsWith(QStringLiteral("第 1面（初級）　< 今回出るネモカ　>　")));
  const int cursor = game.window->board()->cursor();
  QCOMPARE(lines->text(1), QStringLiteral("第 1面 開始。持ち時間 240秒　現在の得点＝ 0点　カーソルは ") +
                               game.window->board()->card_text(cursor) + QStringLiteral("、2段目、取れる"));
  QAccessibleInterface* latest = bar->child(1);
  QCOMPARE(latest->role(), QAccessible::Notification);
  QCOMPARE(latest->text(QAccessible::Name), lines->text(1));
  QVERIFY(!latest->state().invisible);
  QVERIFY(bar->child(0)->state().invisible);
  QCOMPARE(latest->parent(), bar);

  // A refused pick found just before a modal window is said at the next look, not before.
  int covered = -1;
  for (int n = 0; n < BoardWidget::kCards && covered < 0; ++n)
    if (game.form->Pic2[static_cast<std::size_t>(n)].visible && !game.form->card_free(n) &&
        game.form->card_place(n).layer == 1)
      covered = n;
  QVERIFY(covered >= 0);
  game.form->Pic2_MouseDown(covered, kLeftButton);
  game.window->sync_before_modal();
  QTest::qWait(20);
  QCOMPARE(lines->latest(), 1);
  game.window->sync();
  QTRY_COMPARE(lines->latest(), 2);
  QCOMPARE(lines->text(2), QStringLiteral("取れません。"));

  QTest::keyClick(game.window.get(), Qt::Key_S);
  QTRY_COMPARE(lines->latest(), 3);
  QVERIFY(lines->text(3).contains(QStringLiteral("　残りの熟語 10個　")));
}

// The card reached by arrows after a take, covered again by the give-back: the news says so,
// as the screen reader's reading of the focus is cut short by it.
void AccessibilityTests::news_ends_with_the_cursors_card_when_it_reads_anew() {
  Game game;
  game.window->show();
  QVERIFY(QTest::qWaitForWindowActive(game.window.get()));
  game.start_stage();
  BoardWidget* board = game.window->board();
  SpokenLines* lines = game.window->spoken_lines();
  const Form1& form = *game.form;
  QCOMPARE(board->cursor(), form.card_number(2, 3, 1));
  QTest::keyClick(board, Qt::Key_Return);  // takes it; the cursor goes to a card it lay on
  QCOMPARE(board->cursor(), form.card_number(1, 4, 2));
  for (Qt::Key arrow : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Left}) QTest::keyClick(board, arrow);
  const int card = form.card_number(1, 5, 2);
  QCOMPARE(board->cursor(), card);
  QTRY_VERIFY(lines->latest() >= 0);
  const int before = lines->latest();
  QTest::keyClick(board, Qt::Key_Backspace);
  QTRY_VERIFY(lines->latest() != before);
  QCOMPARE(lines->text(lines->latest()), QStringLiteral("やり直しです。!!　カーソルは ") + board->card_text(card) +
                                             QStringLiteral("、1段目、下になっている"));
}

// The card the cursor moves to by itself is named in the news and is no focused object for a
// tool until then: a screen reader does not read it before the deal line, nor twice at a pick.
void AccessibilityTests::a_pick_is_said_once_and_no_card_before_the_deal() {
  Game game;
  game.window->show();
  QVERIFY(QTest::qWaitForWindowActive(game.window.get()));
  BoardWidget* board = game.window->board();
  QAccessibleInterface* surface = accessible(board);
  game.window->run([&] { game.form->Cmd1_Click(); });
  for (int tick = 0; tick < 12 && game.form->Timer2.Interval == 0; ++tick) {
    game.form->Timer1_Timer();
    if (game.form->Timer2.Interval == 0) game.window->sync();
  }
  game.window->sync_before_modal();  // the deal copied, its news not said yet
  QVERIFY(board->hasFocus() && board->cursor() >= 0 && board->cursor_owed());
  QCOMPARE(surface->focusChild(), nullptr);
  game.window->sync();  // the news names the card instead
  QVERIFY(!board->cursor_owed());
  QCOMPARE(surface->focusChild(), surface->child(board->cursor()));
}

void AccessibilityTests::spaced_captions_and_the_board_say_what_they_are() {
  Game game;
  QCOMPARE(game.window->Cmd(3)->text(), QStringLiteral("や め る"));
  QCOMPARE(accessible(game.window->Cmd(3))->text(QAccessible::Name), QStringLiteral("やめる"));
  QCOMPARE(accessible(game.form2->button())->text(QAccessible::Name), QStringLiteral("閉じる"));
  QVERIFY(accessible(game.window->board())->text(QAccessible::Description).startsWith(QStringLiteral("盤。矢印キー")));
}

// The bar's entries and the game menu's are named without the blanks that space them out and
// without "&"; the game entry holds its menu, named as the entry is; the practice choice reads
// as a checkable entry whose state follows it.
void AccessibilityTests::menus_and_their_entries_are_named_as_said() {
  Game game;
  game.window->show();
  QVERIFY(QTest::qWaitForWindowExposed(game.window.get()));
  const auto names = [](QAccessibleInterface* iface) {
    QStringList names;
    for (int i = 0; i < iface->childCount(); ++i) names << iface->child(i)->text(QAccessible::Name);
    return names;
  };
  QAccessibleInterface* bar = accessible(game.window->menuBar());
  QCOMPARE(names(bar), (QStringList{"ゲーム G", "成績一覧 S", "熟語の意味 J", "熟語帳 N", "ヘルプ H", "バージョン情報 V"}));
  QAccessibleInterface* entry = bar->child(0);
  QCOMPARE(entry->role(), QAccessible::MenuItem);
  QVERIFY(entry->state().hasPopup);
  QCOMPARE(entry->text(QAccessible::Accelerator), QKeySequence(Qt::ALT | Qt::Key_G).toString(QKeySequence::NativeText));
  QCOMPARE(entry->parent()->object(), game.window->menuBar());

  QAccessibleInterface* menu = entry->child(0);
  QVERIFY(menu);
  QCOMPARE(menu->object(), game.window->game_menu());
  QCOMPARE(menu->role(), QAccessible::PopupMenu);
  QCOMPARE(menu->text(QAccessible::Name), QStringLiteral("ゲーム G"));
  QCOMPARE(menu->parent()->object(), entry->object());
  QCOMPARE(names(menu), (QStringList{"初級 F", "中級 M", "上級 U", "", "ゲームスタート S", "苦手な熟語を多めに出す P", "", "やめる"}));
  QCOMPARE(menu->child(3)->role(), QAccessible::Separator);
  QCOMPARE(menu->child(0)->text(QAccessible::Accelerator), QKeySequence(Qt::CTRL | Qt::Key_F).toString(QKeySequence::NativeText));

  QAccessibleInterface* practice = menu->child(5);
  QVERIFY(practice->state().checkable);
  QVERIFY(!practice->state().checked);
  practice->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  QVERIFY(practice->state().checked);
  QVERIFY(game.g.Notebook.practice);
}

void AccessibilityTests::commentary_is_described_by_its_remark() {
  Game game;
  game.form4_model.Lbl1.caption = "1面クリア！\r「一刀両断」ですね。";
  game.form4->refresh();
  QAccessibleInterface* window = accessible(game.form4.get());
  QCOMPARE(window->role(), QAccessible::Dialog);
  QCOMPARE(window->text(QAccessible::Name), QStringLiteral("情報"));
  QCOMPARE(window->text(QAccessible::Description), QStringLiteral("1面クリア！　「一刀両断」ですね。"));
  QCOMPARE(accessible(game.form4->button())->text(QAccessible::Description), QString());
  // After a quit the button ends the program: it says so.
  game.form4_model.button_help = kQuitButtonHelp;
  game.form4->refresh();
  QCOMPARE(accessible(game.form4->button())->text(QAccessible::Description), QString::fromUtf8(kQuitButtonHelp));
}

QObject* make_accessibility_tests() { return new AccessibilityTests; }

}  // namespace nemoka::ui::test

#include "accessibility_tests.moc"
