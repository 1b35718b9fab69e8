#include "ui/sound_player.h"

#include <QFile>
#include <QSoundEffect>
#include <QtEndian>
#include <QUrl>

#include "ui/data_files.h"

namespace nemoka::ui {

int wave_duration_ms(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return 0;
  const QByteArray head = file.read(4096);
  if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE") return 0;
  const auto u32 = [&head](qsizetype at) {
    return qFromLittleEndian<quint32>(reinterpret_cast<const uchar*>(head.constData() + at));
  };
  quint32 byte_rate = 0;
  for (qsizetype at = 12; at + 8 <= head.size();) {
    const QByteArray id = head.mid(at, 4);
    const quint32 size = u32(at + 4);
    if (id == "fmt " && at + 16 <= head.size()) byte_rate = u32(at + 16);
    if (id == "data") return byte_rate ? static_cast<int>(qint64(size) * 1000 / byte_rate) : 0;
    at += 8 + size + (size & 1);
  }
  return 0;
}

SoundPlayer::SoundPlayer(QString dir, QObject* parent) : QObject(parent), dir_(std::move(dir)) {
  ended_.setSingleShot(true);
  connect(&ended_, &QTimer::timeout, this, [this] {
    if (playing_) playing_->stop();
    playing_ = nullptr;
  });
}

SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::play(const QString& name) {
  ended_.stop();
  if (playing_) playing_->stop();
  playing_ = nullptr;
  current_file_ = find_file(dir_, name);
  if (current_file_.isEmpty()) return;
  Sound& sound = sounds_[current_file_];
  if (!sound.effect) {
    sound.effect = std::make_unique<QSoundEffect>();
    sound.effect->setSource(QUrl::fromLocalFile(current_file_));
    sound.duration_ms = wave_duration_ms(current_file_);
  }
  playing_ = sound.effect.get();
  playing_->play();  // starts once decoded when still loading
  // A generous margin: the first play of a file waits for its decoding.
  ended_.start(sound.duration_ms + 500);
}

}  // namespace nemoka::ui
