/*
 * Shows the program's HTML help file in a window of its own, found through find_file in the
 * program directory and read again on every showing. show_contents remembers the widget that
 * asked, in a guarded pointer that turns null if that widget is destroyed, and closeEvent
 * activates that widget again once the window closes. Esc without modifiers closes the window;
 * other keys go to the browser.
 */
#include "ui/help_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <QUrl>

#include "ui/data_files.h"
#include "ui/window_geometry.h"

namespace nemoka::ui {

HelpWindow::HelpWindow(const QString& app_dir) : app_dir_(app_dir) {
  setWindowFlag(Qt::Window);
  setWindowTitle(QStringLiteral("ネモカⅢ ヘルプ"));
  setOpenExternalLinks(true);
  setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
  setAccessibleName(windowTitle());
  // Relative links and images in the help file are looked up in the program directory.
  setSearchPaths({app_dir});
  resize(720, 600);
  move(centred_on_screen(this, QSize(720, 600)));
}

void HelpWindow::show_contents(QWidget* from) {
  // A null caller keeps the one remembered from an earlier showing.
  if (from) from_ = from;
  const QString path = find_file(app_dir_, kHelpFile);
  if (path.isEmpty()) {
    setPlainText(QStringLiteral("ヘルプファイル ") + kHelpFile + QStringLiteral(" が見つかりません。"));
  } else {
    // The file is HTML whatever its extension says.
    setSource(QUrl::fromLocalFile(path), QTextDocument::HtmlResource);
    // reload reads the file again even when the source is the same as at the last showing.
    reload();
  }
  moveCursor(QTextCursor::Start);
  verticalScrollBar()->setValue(0);
  show();
  raise();
  activateWindow();
  setFocus(Qt::ActiveWindowFocusReason);
}

void HelpWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QTextBrowser::keyPressEvent(event);
}

void HelpWindow::closeEvent(QCloseEvent* event) {
  QTextBrowser::closeEvent(event);
  if (from_) {
    from_->activateWindow();
    from_->raise();
  }
}

}  // namespace nemoka::ui
