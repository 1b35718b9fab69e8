#pragma once
// The help: the help file (HTML) of the program directory, from its contents on.
#include <QTextBrowser>

namespace nemoka::ui {

class HelpWindow : public QTextBrowser {
  Q_OBJECT
 public:
  explicit HelpWindow(const QString& app_dir);
  // Shows the file from its top (the contents), loading it again in case it changed.
  void show_contents();

 private:
  QString app_dir_;
};

}  // namespace nemoka::ui
