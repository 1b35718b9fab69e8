// The notebook window: its menu entry and access key, its rows, a filter, a chosen idiom's
// meaning, and the practice entry under ゲーム.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>

#include "fixture.h"
#include "ui/notebook_window.h"
#include "window_tests.h"

namespace nemoka::ui::test {

namespace {

// The access key of a menu caption: the character after "&", upper-cased.
QChar access_key(const QString& text) {
  const qsizetype at = text.indexOf(QLatin1Char('&'));
  return at >= 0 && at + 1 < text.size() ? text[at + 1].toUpper() : QChar();
}

}  // namespace

class NotebookWindowTests : public QObject {
  Q_OBJECT
 private slots:
  void opens_with_every_idiom_filters_and_shows_the_meaning();
  void entries_have_keys_of_their_own_and_practice_starts_off();
};

void NotebookWindowTests::opens_with_every_idiom_filters_and_shows_the_meaning() {
  Game game;
  game.g.Notebook.entries["四苦八苦"] = {2, 0, 2, "2026/12/01", "2026/12/13", true};
  game.g.Notebook.entries["一期一会"] = {3, 3, 0, "2026/12/01", "2026/12/12", false};
  game.window->show();
  game.window->notebook_entry()->trigger();
  NotebookWindow* notebook = game.window->notebook();
  QVERIFY(notebook && notebook->isVisible());
  QCOMPARE(notebook->summary()->text(), QStringLiteral("260 語中 1 語を覚えました（一度以上正解）"));
  QCOMPARE(notebook->rows()->topLevelItemCount(), 260);
  QTreeWidgetItem* first = notebook->rows()->topLevelItem(0);
  QCOMPARE(first->text(0), QStringLiteral("◎"));
  QCOMPARE(first->text(1), QStringLiteral("一期一会"));
  QVERIFY(first->data(1, Qt::AccessibleTextRole).toString().startsWith(QStringLiteral("一期一会、いつも正解、")));
  // The first row is chosen on opening: its meaning shows as in the meaning window.
  QVERIFY(notebook->meaning()->toPlainText().startsWith(QStringLiteral("一生に一度だけの出会い。\n")));

  notebook->filter()->setCurrentIndex(static_cast<int>(view::NotebookFilter::Weak));
  QCOMPARE(notebook->rows()->topLevelItemCount(), 1);
  QCOMPARE(notebook->rows()->topLevelItem(0)->text(0), QStringLiteral("×"));
  QCOMPARE(notebook->rows()->topLevelItem(0)->text(1), QStringLiteral("四苦八苦"));
  QVERIFY(notebook->meaning()->toPlainText().startsWith(QStringLiteral("\nひどく苦しむこと")));

  // Keyboard: the filter's label carries its access key, and the rows take arrow keys.
  notebook->filter()->setCurrentIndex(static_cast<int>(view::NotebookFilter::All));
  notebook->rows()->setFocus();
  QTest::keyClick(notebook->rows(), Qt::Key_Down);
  QCOMPARE(notebook->rows()->currentItem()->text(1), QStringLiteral("四苦八苦"));
  QTest::keyClick(notebook->rows(), Qt::Key_Down);
  QCOMPARE(notebook->rows()->currentItem()->text(0), QStringLiteral("・"));
  QVERIFY(notebook->meaning()->toPlainText().startsWith(QStringLiteral("誰にでも")));
}

void NotebookWindowTests::entries_have_keys_of_their_own_and_practice_starts_off() {
  Game game;
  QList<QAction*> all = game.window->menuBar()->actions();
  all += game.window->game_menu()->actions();
  const QChar key = access_key(game.window->notebook_entry()->text());
  QCOMPARE(key, QLatin1Char('N'));
  int same = 0;
  for (QAction* action : all) same += access_key(action->text()) == key;
  QCOMPARE(same, 1);
  QVERIFY(game.window->game_menu()->actions().contains(game.window->practice_entry()));

  QAction* practice = game.window->practice_entry();
  QVERIFY(practice->isCheckable());
  QVERIFY(!practice->isChecked());
  QVERIFY(!game.g.Notebook.practice);
  practice->trigger();
  QVERIFY(game.g.Notebook.practice);
}

QObject* make_notebook_window_tests() { return new NotebookWindowTests; }

}  // namespace nemoka::ui::test

#include "notebook_window_tests.moc"
