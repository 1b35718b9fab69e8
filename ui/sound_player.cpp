#include "ui/sound_player.h"

#include <QFile>
#include <canberra.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "ui/data_files.h"

namespace nemoka::ui {

namespace {

// Every sound is played under this one id, so cancelling it stops whatever plays.
constexpr std::uint32_t kSoundId = 1;

// How long the player's end waits for its thread to let go of the server. A server that does
// not answer can hold the thread far longer (libpulse gives up after 30 s); the thread is
// then left to end by itself rather than hold up the program's end.
constexpr auto kEndWait = std::chrono::milliseconds(250);

}  // namespace

// The connection to the sound server and the one request waiting for it. Every libcanberra
// call is made on the channel's thread: opening a context and starting a sound each wait for
// the server's answer, and a server that has stopped answering keeps the caller waiting.
class SoundPlayer::Channel {
 public:
  // The thread's body: connects, then hands requests over until end() is called.
  void run() {
    ca_context* context = open();
    std::unique_lock lock(mutex_);
    tried_ = true;
    connected_ = context != nullptr;
    changed_.notify_all();
    for (;;) {
      changed_.wait(lock, [this] { return ending_ || pending_; });
      if (ending_) break;
      const std::string path = std::move(*pending_);
      pending_.reset();
      const std::uint64_t serial = requested_;
      lock.unlock();
      if (context) hand_over(context, path);
      lock.lock();
      handed_over_ = serial;
      changed_.notify_all();
    }
    lock.unlock();
    if (context) ca_context_destroy(context);
    lock.lock();
    ended_ = true;
    changed_.notify_all();
  }

  // Only the latest request counts: one sound plays at a time, and a sound asked for while
  // the server is still busy with an earlier one replaces it.
  void request(std::string path) {
    std::lock_guard lock(mutex_);
    pending_ = std::move(path);
    ++requested_;
    changed_.notify_all();
  }

  // Asks the thread to end; true when it has ended within kEndWait.
  bool end() {
    std::unique_lock lock(mutex_);
    ending_ = true;
    changed_.notify_all();
    return changed_.wait_for(lock, kEndWait, [this] { return ended_; });
  }

  bool wait_until_handed_over(int timeout_ms) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeout_ms), [this] {
      return tried_ && (!connected_ || handed_over_ == requested_);
    });
  }

  bool connected() {
    std::lock_guard lock(mutex_);
    return connected_;
  }

 private:
  // A context on the sound server, or nullptr when there is none to be had.
  static ca_context* open() {
    ca_context* context = nullptr;
    if (ca_context_create(&context) != CA_SUCCESS) return nullptr;
    ca_context_change_props(context, CA_PROP_APPLICATION_NAME, "ネモカⅢ",
                            CA_PROP_APPLICATION_ID, "nemoka3", nullptr);
    // The sound server only. Left to choose, the library would fall back to ALSA, which on a
    // machine without a server either fights for the card or prints ALSA's complaints.
    if (ca_context_set_driver(context, "pulse") != CA_SUCCESS ||
        ca_context_open(context) != CA_SUCCESS) {
      // Not opened, a context would try to connect again at every sound.
      ca_context_destroy(context);
      return nullptr;
    }
    return context;
  }

  // The library plays the file from its own thread and keeps the stream until the server has
  // played it out (drained), so a short sound started right after another is heard whole.
  static void hand_over(ca_context* context, const std::string& path) {
    ca_context_cancel(context, kSoundId);
    if (path.empty()) return;
    // A file the library cannot read, or a server that refuses the stream: silence.
    ca_context_play(context, kSoundId, CA_PROP_MEDIA_FILENAME, path.c_str(), nullptr);
  }

  std::mutex mutex_;
  std::condition_variable changed_;  // a request, the end asked for, or the thread's progress
  std::optional<std::string> pending_;
  std::uint64_t requested_ = 0;
  std::uint64_t handed_over_ = 0;
  bool tried_ = false;
  bool connected_ = false;
  bool ending_ = false;
  bool ended_ = false;
};

SoundPlayer::SoundPlayer(QString dir)
    : dir_(std::move(dir)), channel_(std::make_shared<Channel>()) {
  // The thread holds the channel too, so it may outlive the player (see kEndWait).
  thread_ = std::thread([channel = channel_] { channel->run(); });
}

SoundPlayer::~SoundPlayer() {
  if (channel_->end()) {
    thread_.join();
  } else {
    thread_.detach();
  }
}

void SoundPlayer::play(const QString& name) {
  current_file_ = find_file(dir_, name);
  channel_->request(QFile::encodeName(current_file_).toStdString());
}

bool SoundPlayer::wait_until_handed_over(int timeout_ms) const {
  return channel_->wait_until_handed_over(timeout_ms);
}

bool SoundPlayer::connected() const { return channel_->connected(); }

}  // namespace nemoka::ui
