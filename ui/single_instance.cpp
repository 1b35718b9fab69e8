#include "ui/single_instance.h"

#include <QDir>
#include <QMessageBox>
#include <QStandardPaths>

#include <unistd.h>

#include <cstdio>

#include "records/run_lock.h"
#include "view/design.h"

namespace nemoka::ui {

QString fallback_lock_path() {
  const QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (!dir.isEmpty()) return QDir(dir).filePath(QString::fromLatin1(kRunLockFile));
  // No runtime folder of the player's own (Qt refuses one owned by another user, as after
  // su): the shared temporary folder serves, under a name of this user's alone, so one
  // player's game never refuses another's.
  return QDir(QDir::tempPath()).filePath(QStringLiteral("nemoka3-%1.lock").arg(::geteuid()));
}

void show_already_running(const std::string& records_dir) {
  const std::string text = already_running_text(view::kAlreadyRunningText, records_dir);
  std::fprintf(stderr, "nemoka: %s\n", text.c_str());
  QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(view::kAlreadyRunningTitle),
                  QString::fromStdString(text), QMessageBox::Ok);
  box.exec();
}

}  // namespace nemoka::ui
