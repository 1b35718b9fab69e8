#pragma once
// The program's wave files, played one at a time through the desktop's event-sound library
// (libcanberra) and its sound server (PulseAudio, or PipeWire's Pulse service).
#include <QString>
#include <memory>
#include <thread>

namespace nemoka::ui {

class SoundPlayer {
 public:
  // Starts connecting to the sound server on a thread of the player's own and returns at
  // once: no call of the player ever waits for the server. When there is no server (or it
  // does not answer) every sound is silent, without a message.
  explicit SoundPlayer(QString dir);
  ~SoundPlayer();
  SoundPlayer(const SoundPlayer&) = delete;
  SoundPlayer& operator=(const SoundPlayer&) = delete;

  // Stops what is playing, then starts name (matched without regard to case) and returns at
  // once. "" or a missing file only stops; a file the library cannot read plays nothing.
  void play(const QString& name);

  // The file of the sound asked for last ("" when the last request named none that exists).
  QString current_file() const { return current_file_; }

  // For tests: waits up to timeout_ms until the server has been asked for everything
  // requested so far (or the connection has failed); false when time ran out.
  bool wait_until_handed_over(int timeout_ms) const;
  // For tests: whether the connection to the sound server was made (after it was tried).
  bool connected() const;

 private:
  class Channel;
  QString dir_;
  QString current_file_;
  std::shared_ptr<Channel> channel_;  // shared with its thread, which may outlive the player
  std::thread thread_;
};

}  // namespace nemoka::ui
