#include "ui/single_instance.h"

#include <QDir>
#include <QMessageBox>
#include <QStandardPaths>

namespace nemoka::ui {

QString lock_file_path() {
  QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (dir.isEmpty()) dir = QDir::tempPath();
  return QDir(dir).filePath(QStringLiteral("nemoka3.lock"));
}

bool take_single_instance_lock(QLockFile& lock) {
  // No age limit: a lock is stale only when the process that wrote it is gone.
  lock.setStaleLockTime(0);
  return lock.tryLock(0);
}

void show_already_running() {
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("ネモカV3"),
                  QStringLiteral("ネモカⅢは起動してます。"), QMessageBox::Ok);
  box.exec();
}

}  // namespace nemoka::ui
