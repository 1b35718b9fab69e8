// The sound service: names without regard to case, one sound at a time on a real sound server
// (a private PulseAudio with a null sink), a missing or unreadable file, no server at all and
// a server that never answers.
#include <QDataStream>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "ui/sound_player.h"
#include "window_tests.h"

namespace nemoka::ui::test {

namespace {

// A 16-bit mono PCM wave file of a square tone.
void write_wave(const QString& path, double seconds) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
  QDataStream out(&file);
  out.setByteOrder(QDataStream::LittleEndian);
  const quint32 rate = 8000;
  const auto samples = static_cast<quint32>(seconds * rate);
  out.writeRawData("RIFF", 4);
  out << quint32(36 + samples * 2);
  out.writeRawData("WAVEfmt ", 8);
  out << quint32(16) << quint16(1) << quint16(1) << rate << quint32(rate * 2) << quint16(2)
      << quint16(16);
  out.writeRawData("data", 4);
  out << quint32(samples * 2);
  for (quint32 i = 0; i < samples; ++i) out << qint16((i % 20) < 10 ? 8000 : -8000);
}

// Sets PULSE_SERVER, the address libpulse connects to, for one test.
class ServerAddress {
 public:
  explicit ServerAddress(const QString& address) : old_(qgetenv("PULSE_SERVER")) {
    qputenv("PULSE_SERVER", address.toUtf8());
  }
  ~ServerAddress() { qputenv("PULSE_SERVER", old_); }
  ServerAddress(const ServerAddress&) = delete;
  ServerAddress& operator=(const ServerAddress&) = delete;

 private:
  QByteArray old_;
};

// A PulseAudio server of the test's own, whose only card is a null sink.
class SoundServer {
 public:
  SoundServer() {
    QVERIFY(QDir(dir_.path()).mkpath(QStringLiteral("runtime")));
    QVERIFY(QDir(dir_.path()).mkpath(QStringLiteral("home")));
    address_ = QStringLiteral("unix:") + dir_.filePath(QStringLiteral("native"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir_.filePath(QStringLiteral("runtime")));
    env.insert(QStringLiteral("HOME"), dir_.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("PULSE_SERVER"), address_);
    daemon_.setProcessEnvironment(env);
    daemon_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    daemon_.setStandardOutputFile(QProcess::nullDevice());
    daemon_.start(QStringLiteral("pulseaudio"),
                  {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
                   QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--disallow-exit"),
                   QStringLiteral("--use-pid-file=no"), QStringLiteral("--log-level=error"),
                   QStringLiteral("-L"),
                   QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=") +
                       dir_.filePath(QStringLiteral("native")),
                   QStringLiteral("-L"), QStringLiteral("module-null-sink sink_name=test_sink"),
                   QStringLiteral("-L"), QStringLiteral("module-always-sink")});
    if (!daemon_.waitForStarted(5000)) {
      QFAIL("pulseaudio does not start (scripts/install-deps.sh test installs it)");
    }
    pactl_.setProcessEnvironment(env);
    for (int tries = 0; tries < 100 && !answers(); ++tries) QTest::qWait(100);
    QVERIFY2(answers(), "pulseaudio does not answer");
  }
  ~SoundServer() {
    daemon_.terminate();
    if (!daemon_.waitForFinished(5000)) daemon_.kill();
    daemon_.waitForFinished(1000);
  }
  SoundServer(const SoundServer&) = delete;
  SoundServer& operator=(const SoundServer&) = delete;

  QString address() const { return address_; }

  // The files of the streams the server is playing.
  QStringList playing() {
    pactl_.start(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("sink-inputs")});
    pactl_.waitForFinished(5000);
    const QString text = QString::fromUtf8(pactl_.readAllStandardOutput());
    static const QRegularExpression file(QStringLiteral("media\\.filename = \"([^\"]*)\""));
    QStringList files;
    for (const QRegularExpressionMatch& m : file.globalMatch(text)) files << m.captured(1);
    return files;
  }

 private:
  bool answers() {
    pactl_.start(QStringLiteral("pactl"), {QStringLiteral("info")});
    return pactl_.waitForFinished(5000) && pactl_.exitStatus() == QProcess::NormalExit &&
           pactl_.exitCode() == 0;
  }

  QTemporaryDir dir_;
  QString address_;
  QProcess daemon_;
  QProcess pactl_;
};

// A socket that takes connections and never answers: a sound server that has hung.
class HungServer {
 public:
  explicit HungServer(const QString& path) : fd_(socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(address.sun_path, name.constData(),
                std::min<std::size_t>(name.size(), sizeof address.sun_path - 1));
    ok_ = fd_ >= 0 && bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
          listen(fd_, 16) == 0;
  }
  ~HungServer() {
    for (const int fd : accepted_) close(fd);
    if (fd_ >= 0) close(fd_);
  }
  HungServer(const HungServer&) = delete;
  HungServer& operator=(const HungServer&) = delete;
  bool ok() const { return ok_; }

  // Whether a client has connected and still holds its connection open, waiting for an
  // answer (libpulse gives up, and closes it, after 30 s).
  bool client_waits() {
    for (int fd; (fd = accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK)) >= 0;) accepted_.push_back(fd);
    for (const int fd : accepted_) {
      char buffer[4096];
      ssize_t n;
      while ((n = recv(fd, buffer, sizeof buffer, 0)) > 0) {
      }
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;  // open, and silent
    }
    return false;
  }

 private:
  int fd_;
  bool ok_ = false;
  std::vector<int> accepted_;
};

}  // namespace

class SoundTests : public QObject {
  Q_OBJECT
 private slots:
  void names_match_without_case();
  void one_sound_at_a_time_on_the_server();
  void no_server_is_silence();
  void a_server_that_never_answers_holds_up_nothing();
};

void SoundTests::names_match_without_case() {
  QTemporaryDir dir;
  write_wave(dir.filePath(QStringLiteral("modosu.wav")), 0.1);
  SoundPlayer sound(dir.path());
  sound.play(QStringLiteral("Modosu.wav"));
  QCOMPARE(sound.current_file(), dir.filePath(QStringLiteral("modosu.wav")));
  sound.play(QStringLiteral("bomb.wav"));  // missing: silent, no error
  QVERIFY(sound.current_file().isEmpty());
  sound.play(QStringLiteral("modosu.wav"));
  sound.play(QString());  // the empty name only stops
  QVERIFY(sound.current_file().isEmpty());
}

void SoundTests::one_sound_at_a_time_on_the_server() {
  SoundServer server;
  if (QTest::currentTestFailed()) return;
  const ServerAddress address(server.address());
  QTemporaryDir dir;
  const QString start = dir.filePath(QStringLiteral("start.wav"));
  const QString modosu = dir.filePath(QStringLiteral("Modosu.wav"));
  write_wave(start, 8);
  write_wave(modosu, 8);
  QFile junk(dir.filePath(QStringLiteral("seikai.wav")));
  QVERIFY(junk.open(QIODevice::WriteOnly));
  junk.write("RIFF....WAVEjunk");
  junk.close();

  SoundPlayer sound(dir.path());
  sound.play(QStringLiteral("START.WAV"));
  QVERIFY(sound.wait_until_handed_over(10000));
  QVERIFY2(sound.connected(), "the player did not reach the test's sound server");
  QTRY_COMPARE_WITH_TIMEOUT(server.playing(), QStringList{start}, 5000);
  // The next sound stops the one playing.
  sound.play(QStringLiteral("modosu.wav"));
  QTRY_COMPARE_WITH_TIMEOUT(server.playing(), QStringList{modosu}, 5000);
  // A missing file stops it too, and plays nothing.
  sound.play(QStringLiteral("bomb.wav"));
  QTRY_COMPARE_WITH_TIMEOUT(server.playing(), QStringList{}, 5000);
  // A file the library cannot read plays nothing either.
  sound.play(QStringLiteral("start.wav"));
  QTRY_COMPARE_WITH_TIMEOUT(server.playing(), QStringList{start}, 5000);
  sound.play(QStringLiteral("seikai.wav"));
  QTRY_COMPARE_WITH_TIMEOUT(server.playing(), QStringList{}, 5000);
  // Many requests in a row: still one sound, the last one asked for.
  for (int i = 0; i < 21; ++i) sound.play(i % 2 ? QStringLiteral("start.wav") : QStringLiteral("modosu.wav"));
  QVERIFY(sound.wait_until_handed_over(10000));
  QTRY_COMPARE_WITH_TIMEOUT(server.playing(), QStringList{modosu}, 5000);
  // The empty name stops.
  sound.play(QString());
  QTRY_COMPARE_WITH_TIMEOUT(server.playing(), QStringList{}, 5000);
}

void SoundTests::no_server_is_silence() {
  QTemporaryDir dir;
  write_wave(dir.filePath(QStringLiteral("start.wav")), 0.5);
  const ServerAddress address(QStringLiteral("unix:") + dir.filePath(QStringLiteral("nothing-here")));
  SoundPlayer sound(dir.path());
  sound.play(QStringLiteral("start.wav"));
  QVERIFY(sound.wait_until_handed_over(10000));
  QVERIFY(!sound.connected());
  QCOMPARE(sound.current_file(), dir.filePath(QStringLiteral("start.wav")));
  sound.play(QStringLiteral("start.wav"));  // and again: still nothing, no error
  QVERIFY(sound.wait_until_handed_over(10000));
}

void SoundTests::a_server_that_never_answers_holds_up_nothing() {
  QTemporaryDir dir;
  write_wave(dir.filePath(QStringLiteral("click.wav")), 0.05);
  const QString socket = dir.filePath(QStringLiteral("native"));
  HungServer hung(socket);
  QVERIFY(hung.ok());
  const ServerAddress address(QStringLiteral("unix:") + socket);
  // libpulse waits 30 s for a server's first answer. None of that may reach the caller: not
  // the connection made at start, not a sound, not the player's end. Each returns while the
  // connection is still waiting; had one waited for it, libpulse would have given up first.
  {
    SoundPlayer sound(dir.path());
    for (int i = 0; i < 5; ++i) sound.play(QStringLiteral("click.wav"));
    QTRY_VERIFY(hung.client_waits());
    QVERIFY(!sound.wait_until_handed_over(100));  // nor has the connection failed meanwhile
  }
  QVERIFY(hung.client_waits());
}

QObject* make_sound_tests() { return new SoundTests; }

}  // namespace nemoka::ui::test

#include "sound_tests.moc"
