// The menu bar: captions, access keys, shortcuts, and shortcuts of hidden entries.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "fixture.h"
#include "window_tests.h"

namespace nemoka::ui::test {

class MenuTests : public QObject {
  Q_OBJECT
 private slots:
  void captions_and_shortcuts();
  void class_shortcuts_work_only_while_shown();
  void start_entry_is_the_start_button();
};

// Each entry is found by its object name and must carry its exact caption, spaces and access key
// included; an empty QKeySequence means the entry has no shortcut.
void MenuTests::captions_and_shortcuts() {
  Game game;
  const std::vector<std::tuple<const char*, const char*, QKeySequence>> entries = {
      {"mnuGame", "ゲ ー ム 　&G　", {}},
      {"mnuSyokyu", "初　級 &F", QKeySequence(Qt::CTRL | Qt::Key_F)},
      {"mnuChukyu", "中　級 &M", QKeySequence(Qt::CTRL | Qt::Key_M)},
      {"mnuJoukyu", "上　級 &U", QKeySequence(Qt::CTRL | Qt::Key_U)},
      {"mnuStart", "ゲームスタート　&S", {}},
      {"mnuEnd", "やめる", {}},
      {"mnuRank", "　成 績 一 覧  &S　　　", {}},
      {"mnuJukugo", "熟 語 の 意 味 　&J", {}},
      {"mnuNotebook", "熟 語 帳 　&N", {}},
      {"mnuPractice", "苦手な熟語を多めに出す &P", {}},
      {"mnuHlp", "   ヘルプ　&H", {}},
      {"mnuVer", "  バージョン情報  &V", {}},
  };
  for (const auto& [name, caption, keys] : entries) {
    QAction* action = game.window->menu_entry(QString::fromUtf8(name));
    // QVERIFY2 names the missing entry and stops the test before the next line would dereference a
    // null action.
    QVERIFY2(action, name);
    QCOMPARE(action->text(), QString::fromUtf8(caption));
    QCOMPARE(action->shortcut(), keys);
  }
  // The game menu in order, with its two separators and the practice choice after the start;
  // the other five act at once, 熟語帳 after the meaning window's entry.
  const QList<QAction*> items = game.window->game_menu()->actions();
  // Eight actions: separators at indices 3 and 6 fence mnuStart at index 4 and mnuPractice at
  // index 5.
  QCOMPARE(items.size(), 8);
  QVERIFY(items[3]->isSeparator());
  QVERIFY(items[6]->isSeparator());
  QCOMPARE(items[4]->objectName(), QStringLiteral("mnuStart"));
  QCOMPARE(items[5]->objectName(), QStringLiteral("mnuPractice"));
  const QList<QAction*> top = game.window->menuBar()->actions();
  // Six top-level actions; from index 1 on none has a submenu, and index 3 must be mnuNotebook.
  QCOMPARE(top.size(), 6);
  QCOMPARE(top[3]->objectName(), QStringLiteral("mnuNotebook"));
  for (int i = 1; i < 6; ++i) QVERIFY(!top[i]->menu());
}

void MenuTests::class_shortcuts_work_only_while_shown() {
  Game game;
  game.window->show();
  // The key click goes through the window's shortcuts, so the window must be active before Ctrl+M
  // is sent.
  QVERIFY(QTest::qWaitForWindowActive(game.window.get()));
  QTest::keyClick(game.window.get(), Qt::Key_M, Qt::ControlModifier);
  // Choosing 中級 must set class 2, a 120 time limit and the stage caption, and then hide all three
  // class entries.
  QCOMPARE(game.g.Class_no, 2);
  QCOMPARE(game.form->Time_limit, 120);
  QCOMPARE(game.window->Lbl(6)->text(), QStringLiteral("第１面 （中級）"));
  for (const char* name : {"mnuSyokyu", "mnuChukyu", "mnuJoukyu"})
    QVERIFY(!game.window->menu_entry(QString::fromUtf8(name))->isVisible());
  // Hidden now: their shortcuts do nothing.
  QTest::keyClick(game.window.get(), Qt::Key_U, Qt::ControlModifier);
  QTest::keyClick(game.window.get(), Qt::Key_F, Qt::ControlModifier);
  QCOMPARE(game.g.Class_no, 2);
  QCOMPARE(game.form->Time_limit, 120);
}

// Triggering mnuStart, without showing the window, must arm Timer1 at 1000 ms, start timer 1, hide
// the start and rank entries and show the meaning entry.
void MenuTests::start_entry_is_the_start_button() {
  Game game;
  game.window->menu_entry(QStringLiteral("mnuStart"))->trigger();
  QCOMPARE(game.form->Timer1.Interval, 1000);
  QVERIFY(game.window->timer(1).isActive());
  QVERIFY(!game.window->menu_entry(QStringLiteral("mnuStart"))->isVisible());
  QVERIFY(!game.window->menu_entry(QStringLiteral("mnuRank"))->isVisible());
  QVERIFY(game.window->menu_entry(QStringLiteral("mnuJukugo"))->isVisible());
}

QObject* make_menu_tests() { return new MenuTests; }

}  // namespace nemoka::ui::test

#include "menu_tests.moc"
