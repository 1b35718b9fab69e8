// The toolkit services: the single copy's fallback lock, density, random numbers (sound: sound_tests.cpp).
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <pwd.h>
#include <unistd.h>

#include "fixture.h"
#include "ui/design.h"
#include "ui/single_instance.h"
#include "window_tests.h"

namespace nemoka::ui::test {

class ServiceTests : public QObject {
  Q_OBJECT
 private slots:
  void lock_without_records_folder_is_the_players_own();
  void twips_per_pixel_rounds_halves_to_even();
  void random_numbers_stay_below_one();
};

// Taking the lock and leftovers at its name: records/run_lock_test.cpp. Here, where the lock
// goes without a records folder of the run's own: the runtime directory.
void ServiceTests::lock_without_records_folder_is_the_players_own() {
  QVERIFY(fallback_lock_path().startsWith(qEnvironmentVariable("XDG_RUNTIME_DIR")));

  // Without a runtime directory of the player's own (XDG_RUNTIME_DIR and Qt's fallback in the
  // temporary folder both unusable), the lock goes to the shared temporary folder: under a name
  // of this player's alone, or one player's game would refuse another's.
  QTemporaryDir tmp;
  const passwd* me = ::getpwuid(::geteuid());
  QVERIFY(me);
  QFile blocker(tmp.filePath(QStringLiteral("runtime-%1").arg(QString::fromLocal8Bit(me->pw_name))));
  QVERIFY(blocker.open(QIODevice::WriteOnly));  // a file where Qt wants its folder
  blocker.close();
  const QByteArray kept_runtime = qgetenv("XDG_RUNTIME_DIR"), kept_tmp = qgetenv("TMPDIR");
  qputenv("XDG_RUNTIME_DIR", blocker.fileName().toUtf8());
  qputenv("TMPDIR", tmp.path().toUtf8());
  const QString fallback = fallback_lock_path();
  qputenv("XDG_RUNTIME_DIR", kept_runtime);
  if (kept_tmp.isNull()) qunsetenv("TMPDIR"); else qputenv("TMPDIR", kept_tmp);
  QCOMPARE(fallback, tmp.filePath(QStringLiteral("nemoka3-%1.lock").arg(::geteuid())));
}

void ServiceTests::twips_per_pixel_rounds_halves_to_even() {
  QCOMPARE(twips_per_pixel(96), 15);
  QCOMPARE(twips_per_pixel(120), 12);
  QCOMPARE(twips_per_pixel(1440.0 / 14.5), 14);
  QCOMPARE(twips_per_pixel(1440.0 / 15.5), 16);
  QCOMPARE(twips_per_pixel(192), 8);  // 7.5
}

void ServiceTests::random_numbers_stay_below_one() {
  Game game;
  double low = 1, high = 0;
  for (int i = 0; i < 100000; ++i) {
    const double r = game.services->random();
    QVERIFY(r >= 0 && r < 1);
    low = std::min(low, r);
    high = std::max(high, r);
  }
  QVERIFY(low < 0.001 && high > 0.999);
  QVERIFY(!game.services->today_short_date().empty());
}

QObject* make_service_tests() { return new ServiceTests; }

}  // namespace nemoka::ui::test

#include "service_tests.moc"
