#pragma once
// Wave files from the program directory, one at a time.
#include <QObject>
#include <QString>
#include <QTimer>
#include <map>
#include <memory>

class QSoundEffect;

namespace nemoka::ui {

// The length of a PCM wave file in milliseconds; 0 when it cannot be read.
int wave_duration_ms(const QString& path);

class SoundPlayer : public QObject {
  Q_OBJECT
 public:
  explicit SoundPlayer(QString dir, QObject* parent = nullptr);
  ~SoundPlayer() override;

  // Stops what is playing, then starts name (matched without regard to case) and returns at
  // once. "" or a missing file only stops.
  void play(const QString& name);

  // The file of the sound started last ("" when the last request started none).
  QString current_file() const { return current_file_; }

 private:
  QString dir_;
  QString current_file_;
  struct Sound {
    std::unique_ptr<QSoundEffect> effect;
    int duration_ms = 0;
  };
  std::map<QString, Sound> sounds_;  // by file, decoded once
  QSoundEffect* playing_ = nullptr;
  // Stops the sound once it has ended: an effect left playing keeps the audio output open
  // and polled, which costs CPU for as long as the game runs.
  QTimer ended_;
};

}  // namespace nemoka::ui
