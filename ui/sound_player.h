#pragma once
// Wave files from the program directory, one at a time.
#include <QBuffer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <map>
#include <memory>

#include "ui/wave_file.h"

class QAudioSink;

namespace nemoka::ui {

class SoundPlayer : public QObject {
  Q_OBJECT
 public:
  explicit SoundPlayer(QString dir, QObject* parent = nullptr);
  ~SoundPlayer() override;

  // Stops what is playing, then starts name (matched without regard to case) and returns at
  // once. "" or a missing or unreadable file only stops.
  void play(const QString& name);

  // The file of the sound started last ("" when the last request started none).
  QString current_file() const { return current_file_; }

 private:
  void stop();

  QString dir_;
  QString current_file_;
  std::map<QString, std::optional<Wave>> waves_;  // by file, read once
  QBuffer source_;
  std::unique_ptr<QAudioSink> sink_;
  // Closes the output once the sound has had time to play out. The output is kept open past
  // the end of its data, since the sound server may still hold the sound queued (a server
  // can take a second or more to start a new stream); and it is not left open for good,
  // since an open output is polled for as long as the game runs.
  QTimer ended_;
};

}  // namespace nemoka::ui
