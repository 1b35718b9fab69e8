#pragma once
// The help: the help file (HTML) of the program directory, from its contents on. Its text has a
// caret, so that a screen reader reads it line by line and its headings and links by the arrow
// keys; Esc closes it and gives the focus back to the window it was opened from.
#include <QPointer>
#include <QTextBrowser>

namespace nemoka::ui {

class HelpWindow : public QTextBrowser {
  Q_OBJECT
 public:
  explicit HelpWindow(const QString& app_dir);
  // Shows the file from its top (the contents), loading it again in case it changed; `from`
  // has the focus again when it closes.
  void show_contents(QWidget* from = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QString app_dir_;
  QPointer<QWidget> from_;
};

}  // namespace nemoka::ui
