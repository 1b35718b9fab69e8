// The toolkit services: sound lookup, the single copy, density, random numbers.
#include <QDataStream>
#include <QFile>
#include <QHostInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <pwd.h>
#include <unistd.h>

#include "fixture.h"
#include "ui/design.h"
#include "ui/single_instance.h"
#include "ui/sound_player.h"
#include "window_tests.h"

namespace nemoka::ui::test {

namespace {

// A short 16-bit mono PCM wave file.
void write_wave(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
  QDataStream out(&file);
  out.setByteOrder(QDataStream::LittleEndian);
  const quint32 samples = 800, rate = 8000;
  out.writeRawData("RIFF", 4);
  out << quint32(36 + samples * 2);
  out.writeRawData("WAVEfmt ", 8);
  out << quint32(16) << quint16(1) << quint16(1) << rate << quint32(rate * 2) << quint16(2)
      << quint16(16);
  out.writeRawData("data", 4);
  out << quint32(samples * 2);
  for (quint32 i = 0; i < samples; ++i) out << qint16((i % 20) < 10 ? 8000 : -8000);
}

}  // namespace

class ServiceTests : public QObject {
  Q_OBJECT
 private slots:
  void sound_names_match_without_case();
  void wave_files_are_read_as_stored();
  void second_copy_is_refused_and_stale_lock_taken_over();
  void twips_per_pixel_rounds_halves_to_even();
  void random_numbers_stay_below_one();
};

void ServiceTests::sound_names_match_without_case() {
  QTemporaryDir dir;
  write_wave(dir.filePath(QStringLiteral("modosu.wav")));
  SoundPlayer sound(dir.path());
  sound.play(QStringLiteral("Modosu.wav"));
  QCOMPARE(sound.current_file(), dir.filePath(QStringLiteral("modosu.wav")));
  sound.play(QStringLiteral("bomb.wav"));  // missing: silent, no error
  QVERIFY(sound.current_file().isEmpty());
  sound.play(QStringLiteral("modosu.wav"));
  sound.play(QString());  // the empty name only stops
  QVERIFY(sound.current_file().isEmpty());
  // A file that is not a PCM wave starts nothing.
  QFile text(dir.filePath(QStringLiteral("seikai.wav")));
  QVERIFY(text.open(QIODevice::WriteOnly));
  text.write("RIFF....WAVEjunk");
  text.close();
  sound.play(QStringLiteral("seikai.wav"));
  QVERIFY(sound.current_file().isEmpty());
}

void ServiceTests::wave_files_are_read_as_stored() {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("modosu.wav"));
  write_wave(path);
  const std::optional<Wave> wave = read_wave(path);
  QVERIFY(wave);
  QCOMPARE(wave->format.sampleRate(), 8000);
  QCOMPARE(wave->format.channelCount(), 1);
  QCOMPARE(wave->format.sampleFormat(), QAudioFormat::Int16);
  QCOMPARE(wave->samples.size(), 1600);
  QCOMPARE(wave->duration_ms(), 100);  // the player closes the output after this and a margin
  // A file cut inside its data keeps the whole frames before the cut.
  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadWrite));
  QVERIFY(file.resize(44 + 101));
  file.close();
  QCOMPARE(read_wave(path)->samples.size(), 100);
  QVERIFY(!read_wave(dir.filePath(QStringLiteral("missing.wav"))));
}

void ServiceTests::second_copy_is_refused_and_stale_lock_taken_over() {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("nemoka3.lock"));
  {
    QLockFile first(path), second(path);
    QVERIFY(take_single_instance_lock(first));
    QVERIFY(!take_single_instance_lock(second));
    first.unlock();
    QVERIFY(take_single_instance_lock(second));
  }
  // A lock left by a copy that crashed names a process that is gone.
  QProcess gone;
  gone.start(QStringLiteral("true"));
  QVERIFY(gone.waitForFinished());
  const qint64 dead_pid = gone.processId() ? gone.processId() : 999999;
  QFile stale(path);
  QVERIFY(stale.open(QIODevice::WriteOnly));
  stale.write(QByteArray::number(dead_pid > 0 ? dead_pid : 999999) + "\n" +
              QCoreApplication::applicationName().toUtf8() + "\n" +
              QSysInfo::machineHostName().toUtf8() + "\n");
  stale.close();
  QLockFile next(path);
  QVERIFY(take_single_instance_lock(next));
  // The runtime directory is where the lock lives.
  QVERIFY(lock_file_path().startsWith(qEnvironmentVariable("XDG_RUNTIME_DIR")));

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
  const QString fallback = lock_file_path();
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
