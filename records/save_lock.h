#pragma once
// Saves into one records folder go one after another: each holds an advisory lock (flock) on
// the folder itself from its first temporary file to its last rename, so two copies of the game
// that share the folder never write into each other's save.
#include <string>

namespace nemoka {

// The lock file earlier versions made in the folder; nothing is made or opened at it now.
inline constexpr const char* kSaveLockFile = "nemoka3-save.lock";

class SaveLock {
 public:
  // Waits a few seconds at most for another save into dir to end.
  static SaveLock take(const std::string& dir);

  SaveLock(SaveLock&& other) noexcept;
  SaveLock& operator=(SaveLock&&) = delete;
  SaveLock(const SaveLock&) = delete;
  ~SaveLock();

  // False when the save must not go on; error then says why, for the player.
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

 private:
  SaveLock() = default;
  int fd_ = -1;
  std::string error_;
};

}  // namespace nemoka
