#pragma once
// Wave files from the program directory, one at a time.
#include <QObject>
#include <QString>
#include <map>
#include <memory>

class QSoundEffect;

namespace nemoka::ui {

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
  std::map<QString, std::unique_ptr<QSoundEffect>> effects_;  // by file, decoded once
  QSoundEffect* playing_ = nullptr;
};

}  // namespace nemoka::ui
