#include "ui/single_instance.h"

#include <QDir>
#include <QMessageBox>
#include <QStandardPaths>

#include <unistd.h>

#include "view/design.h"

namespace nemoka::ui {

QString lock_file_path(const std::string& records_dir) {
  if (!records_dir.empty())
    return QString::fromStdString(records_dir) + QStringLiteral("nemoka3.lock");
  const QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (!dir.isEmpty()) return QDir(dir).filePath(QStringLiteral("nemoka3.lock"));
  // No runtime folder of the player's own (Qt refuses one owned by another user, as after
  // su): the shared temporary folder serves, under a name of this user's alone, so one
  // player's game never refuses another's.
  return QDir(QDir::tempPath()).filePath(QStringLiteral("nemoka3-%1.lock").arg(::geteuid()));
}

bool take_single_instance_lock(QLockFile& lock) {
  // No age limit: a lock is stale only when the process that wrote it is gone.
  lock.setStaleLockTime(0);
  return lock.tryLock(0);
}

void show_already_running() {
  QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(view::kAlreadyRunningTitle),
                  QString::fromUtf8(view::kAlreadyRunningText), QMessageBox::Ok);
  box.exec();
}

}  // namespace nemoka::ui
