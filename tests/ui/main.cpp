// Runs every window test on the offscreen platform.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "ui/design.h"
#include "window_tests.h"

int main(int argc, char** argv) {
  // A private runtime directory: the single-copy lock and Qt's own files go there.
  QTemporaryDir runtime;
  QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ExeOwner);
  qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
  // No sound server: the players the windows make stay silent, and libpulse never starts a
  // server of its own for them. The sound tests start one where they need it.
  qputenv("PULSE_SERVER", "unix:" + runtime.filePath(QStringLiteral("no-sound-server")).toUtf8());
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  nemoka::ui::install_fonts();
  int failures = 0;
  for (QObject* test : nemoka::ui::test::all_window_tests()) {
    failures += QTest::qExec(test, argc, argv);
    delete test;
  }
  return failures == 0 ? 0 : 1;
}
