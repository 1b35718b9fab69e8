// The meaning window's lookups, the splash and the help.
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

#include "fixture.h"
#include "ui/spoken_lines.h"
#include "ui/help_window.h"
#include "ui/splash_window.h"
#include "window_tests.h"

namespace nemoka::ui::test {

namespace {

// Types text into a widget as a keyboard with an input method would, one character a key.
void type(QWidget* widget, const QString& text) {
  for (const QChar ch : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(widget, &release);
  }
}

}  // namespace

class SideWindowTests : public QObject {
  Q_OBJECT
 private slots:
  void meaning_typed_lookup();
  void meaning_list_lookup_and_close_button();
  void meaning_window_comes_forward_when_chosen_again();
  void side_windows_reopen_where_left_data();
  void side_windows_reopen_where_left();
  void splash_closes_on_logo_frame_or_key_only();
  void version_entry_shows_one_splash_at_a_time();
  void help_shows_the_help_file();
};

void SideWindowTests::meaning_typed_lookup() {
  Game game;
  game.window->menu_entry(QStringLiteral("mnuJukugo"))->trigger();
  MeaningWindow& form3 = *game.form3;
  QVERIFY(form3.isVisible());
  QCOMPARE(form3.prompt()->text(), QStringLiteral("下の欄に熟語を入力するか、リストから選んでください。"));
  type(form3.typed(), QStringLiteral("一期一"));
  QVERIFY(form3.meaning()->toPlainText().isEmpty());  // three characters look nothing up
  type(form3.typed(), QStringLiteral("会八"));          // the fourth looks up, a fifth is refused
  QCOMPARE(form3.typed()->text(), QStringLiteral("一期一会"));
  const QStringList lines = form3.meaning()->toPlainText().split(QLatin1Char('\n'));
  QVERIFY(lines.size() >= 4);
  QCOMPARE(lines[0], QStringLiteral("一生に一度だけの出会い。"));
  QCOMPARE(lines[1], QStringLiteral("その時を大切にせよという教え。"));

  QTest::keyClick(form3.typed(), Qt::Key_Return);  // Enter does not press "終わり"
  QVERIFY(form3.isVisible());
  QCOMPARE(form3.typed()->text(), QStringLiteral("一期一会"));

  form3.typed()->clear();
  type(form3.typed(), QStringLiteral("山川草木"));
  QCOMPARE(form3.meaning()->toPlainText(), QStringLiteral("こんな熟語は、見当たりません。"));
  // The main window goes on meanwhile: it is not blocked.
  QVERIFY(!QApplication::activeModalWidget());
}

void SideWindowTests::meaning_list_lookup_and_close_button() {
  Game game;
  game.window->show();
  game.window->menu_entry(QStringLiteral("mnuJukugo"))->trigger();
  MeaningWindow& form3 = *game.form3;
  QVERIFY(QTest::qWaitForWindowExposed(&form3));
  QCOMPARE(form3.list()->count(), 3);
  QListWidgetItem* item = form3.list()->item(1);
  QCOMPARE(item->text(), QStringLiteral("四苦八苦"));
  QTest::mouseClick(form3.list()->viewport(), Qt::LeftButton, {},
                    form3.list()->visualItemRect(item).center());
  // A meaning without "。" stands whole on the second line.
  QVERIFY(form3.meaning()->toPlainText().startsWith(QStringLiteral("\nひどく苦しむこと\n")));
  // An idiom reached by the arrow keys is looked up too, and said with its meaning.
  form3.list()->setFocus();
  QTest::keyClick(form3.list(), Qt::Key_Up);
  const QString first = form3.list()->item(0)->text();
  QVERIFY(!form3.meaning()->toPlainText().contains(QStringLiteral("ひどく苦しむこと")));
  QTRY_VERIFY(form3.spoken_lines()->latest() >= 0);
  const QString said = form3.spoken_lines()->text(form3.spoken_lines()->latest());
  QVERIFY2(said.startsWith(first + QStringLiteral("　")) && said.size() > first.size() + 2, qPrintable(said));
  QVERIFY(!said.contains(QStringLiteral("ネモカⅢのために")));  // the credits are not said

  form3.button()->click();
  QVERIFY(!form3.isVisible());
  QVERIFY(form3.typed()->text().isEmpty());
  QVERIFY(form3.meaning()->toPlainText().isEmpty());
  // Reopened from the menu, the list is still there.
  game.window->menu_entry(QStringLiteral("mnuJukugo"))->trigger();
  QVERIFY(form3.isVisible());
  QCOMPARE(form3.list()->count(), 3);
}

void SideWindowTests::meaning_window_comes_forward_when_chosen_again() {
  Game game;
  game.window->show();
  QVERIFY(QTest::qWaitForWindowExposed(game.window.get()));
  QAction* meaning = game.window->menu_entry(QStringLiteral("mnuJukugo"));
  meaning->trigger();
  MeaningWindow& form3 = *game.form3;
  QVERIFY(QTest::qWaitForWindowExposed(&form3));
  QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&form3));
  // The player goes back to the game; the meaning window stays open behind it.
  game.window->activateWindow();
  QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(game.window.get()));
  QVERIFY(form3.isVisible());
  meaning->trigger();
  QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&form3));
}

using SideGetter = std::function<QWidget*(Game&)>;

void SideWindowTests::side_windows_reopen_where_left_data() {
  QTest::addColumn<SideGetter>("window");
  QTest::newRow("record table") << SideGetter([](Game& g) -> QWidget* { return g.form2.get(); });
  QTest::newRow("meaning") << SideGetter([](Game& g) -> QWidget* { return g.form3.get(); });
  QTest::newRow("commentary") << SideGetter([](Game& g) -> QWidget* { return g.form4.get(); });
}

// Centred until the player moves the window; then where it was left, and back on the screen
// when it was left partly off it.
void SideWindowTests::side_windows_reopen_where_left() {
  QFETCH(SideGetter, window);
  Game game;
  QWidget* w = window(game);
  const QRect screen = w->screen()->geometry();
  const QPoint centred((screen.width() - w->frameGeometry().width()) / 2,
                       (screen.height() - w->frameGeometry().height()) / 2);
  const auto reopen = [w] {
    w->hide();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QTest::qWait(150);  // the place is settled once the frame is known
  };
  w->show();
  QVERIFY(QTest::qWaitForWindowExposed(w));
  reopen();
  QCOMPARE(w->frameGeometry().topLeft(), centred);

  w->move(30, 40);
  reopen();
  QCOMPARE(w->frameGeometry().topLeft(), QPoint(30, 40));
  reopen();  // and again: the place stays for the rest of the run
  QCOMPARE(w->frameGeometry().topLeft(), QPoint(30, 40));

  w->move(screen.width() - 20, -50);
  reopen();
  QCOMPARE(w->frameGeometry().topLeft(), QPoint(screen.width() - w->frameGeometry().width(), 0));
  w->hide();
}

void SideWindowTests::splash_closes_on_logo_frame_or_key_only() {
  QTemporaryDir dir;
  {
    SplashWindow splash(dir.path(), 15, 15);
    splash.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    QTest::mouseClick(splash.version(), Qt::LeftButton);
    QVERIFY(splash.isVisible());
    QTest::mouseClick(&splash, Qt::LeftButton, {}, QPoint(3, 3));  // the olive margin
    QVERIFY(splash.isVisible());
    QTest::mouseClick(splash.logo(), Qt::LeftButton);
    QVERIFY(!splash.isVisible());
    QCOMPARE(splash.result(), int(QDialog::Accepted));
  }
  {
    SplashWindow splash(dir.path(), 15, 15);
    splash.show();
    QTest::keyClick(&splash, Qt::Key_Shift);  // types nothing
    QVERIFY(splash.isVisible());
    QTest::mouseClick(splash.frame(), Qt::LeftButton, {}, QPoint(460, 4));
    QVERIFY(!splash.isVisible());
  }
  {
    SplashWindow splash(dir.path(), 15, 15);
    splash.show();
    QTest::keyClick(&splash, Qt::Key_A);
    QVERIFY(!splash.isVisible());
  }
}

void SideWindowTests::version_entry_shows_one_splash_at_a_time() {
  Game game;
  game.window->show();
  QAction* version = game.window->menu_entry(QStringLiteral("mnuVer"));
  version->trigger();
  QPointer<SplashWindow> first = game.window->splash();
  QVERIFY(first && first->isVisible());
  QVERIFY(!first->isModal());
  version->trigger();
  QCOMPARE(game.window->splash(), first.data());
  int splashes = 0;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<SplashWindow*>(w) && w->isVisible()) ++splashes;
  QCOMPARE(splashes, 1);
  // The game goes on beside it.
  game.window->Cmd(1)->click();
  QCOMPARE(game.form->Timer1.Interval, 1000);
  QTest::mouseClick(first->logo(), Qt::LeftButton);
  QTRY_VERIFY(!first);  // closed and discarded
}

void SideWindowTests::help_shows_the_help_file() {
  Game game;
  QFile help(game.app_dir + QStringLiteral("NEMOKA134.hlp"));
  QVERIFY(help.open(QIODevice::WriteOnly));
  help.write("<html><body><h1>\xE7\x9B\xAE\xE6\xAC\xA1</h1><p>rules</p></body></html>");  // 目次
  help.close();
  game.window->menu_entry(QStringLiteral("mnuHlp"))->trigger();
  QVERIFY(game.window->help() && game.window->help()->isVisible());
  QVERIFY(game.window->help()->toPlainText().startsWith(QStringLiteral("目次")));
  // The arrows move in its text; Esc closes it.
  QTest::keyClick(game.window->help(), Qt::Key_Down);
  QVERIFY(game.window->help()->isVisible());
  QTest::keyClick(game.window->help(), Qt::Key_Escape);
  QVERIFY(!game.window->help()->isVisible());
}

QObject* make_side_window_tests() { return new SideWindowTests; }

}  // namespace nemoka::ui::test

#include "side_window_tests.moc"
