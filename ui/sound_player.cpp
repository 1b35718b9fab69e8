#include "ui/sound_player.h"

#include <QAudioSink>
#include <QMediaDevices>

#include "ui/data_files.h"

namespace nemoka::ui {

namespace {
// Once the sound server has taken the last of a sound, time for it to play what it queued.
constexpr int kPlayOutMarginMs = 500;
// A server that never takes the whole sound (stalled, or gone) does not hold the output open
// for longer than this past the sound's length.
constexpr int kLongestStallMs = 5000;
// The sound server holds a new stream back until it has queued a little more than 100 ms; a
// shorter sound would wait silent until the stream is closed. Silence after the sound fills
// that first queue, so even a 40 ms click starts at once.
constexpr int kShortestPlayMs = 300;

QByteArray padded_to_shortest(const Wave& wave) {
  const qsizetype shortest = wave.format.bytesForDuration(qint64(kShortestPlayMs) * 1000);
  if (wave.samples.size() >= shortest) return wave.samples;
  const char silence = wave.format.sampleFormat() == QAudioFormat::UInt8 ? char(0x80) : char(0);
  QByteArray padded = wave.samples;
  padded.append(shortest - wave.samples.size(), silence);
  return padded;
}
}  // namespace

SoundPlayer::SoundPlayer(QString dir, QObject* parent) : QObject(parent), dir_(std::move(dir)) {
  ended_.setSingleShot(true);
  connect(&ended_, &QTimer::timeout, this, &SoundPlayer::stop);
  // Connects to the sound server now, while the splash shows: done by the first sound
  // instead, it would delay the main window.
  QMediaDevices::defaultAudioOutput();
}

SoundPlayer::~SoundPlayer() { stop(); }

void SoundPlayer::stop() {
  ended_.stop();
  if (sink_) {
    sink_->disconnect(this);  // its Stopped signal is ours, not a failure to react to
    sink_->stop();
    sink_.reset();
  }
  source_.close();
}

void SoundPlayer::play(const QString& name) {
  stop();
  current_file_ = find_file(dir_, name);
  if (current_file_.isEmpty()) return;
  auto [entry, is_new] = waves_.try_emplace(current_file_);
  if (is_new) {
    entry->second = read_wave(current_file_);
    if (entry->second) entry->second->samples = padded_to_shortest(*entry->second);
  }
  if (!entry->second) {
    current_file_.clear();
    return;
  }
  const Wave& wave = *entry->second;
  source_.setData(wave.samples);
  source_.open(QIODevice::ReadOnly);
  sink_ = std::make_unique<QAudioSink>(wave.format);
  connect(sink_.get(), &QAudioSink::stateChanged, this, [this](QAudio::State state) {
    // Idle: the server holds the whole sound. Stopped: the output failed. The output is
    // closed from the timer, never from inside its own signal.
    if (state == QAudio::IdleState) ended_.start(kPlayOutMarginMs);
    if (state == QAudio::StoppedState) ended_.start(0);
  });
  sink_->start(&source_);
  ended_.start(wave.duration_ms() + kLongestStallMs);
}

}  // namespace nemoka::ui
