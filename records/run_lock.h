#pragma once
// One running copy per records folder: two copies that kept their records in one folder would
// each save over what the other played. The lock is an advisory lock (flock) that the system
// holds for as long as the process lives, so nothing a crashed copy left behind, of any content
// or from any host, ever keeps the game from starting.
#include <string>
#include <vector>

namespace nemoka {

inline constexpr const char* kRunLockFile = "nemoka3.lock";

class RunLock {
 public:
  // Locks records_dir + kRunLockFile (records_dir ends in "/"). When that name cannot serve
  // (something other than a file stands there, the folder refuses it, or records_dir is
  // empty), fallback_path is locked instead. A copy that cannot lock either runs unguarded:
  // being unable to lock never stops a start.
  static RunLock take(const std::string& records_dir, const std::string& fallback_path);

  RunLock(RunLock&& other) noexcept;
  RunLock& operator=(RunLock&&) = delete;
  RunLock(const RunLock&) = delete;
  ~RunLock();

  // True when another running copy holds the lock: this one must end.
  bool another_copy_runs() const { return another_copy_runs_; }
  // For the player: what stands at the lock's name instead of a file, with its path.
  const std::vector<std::string>& notices() const { return notices_; }
  // Lets go of the lock now (the system does so anyway when the process ends).
  void release();

 private:
  RunLock() = default;
  int fd_ = -1;
  bool another_copy_runs_ = false;
  std::vector<std::string> notices_;
};

// What a second copy tells before it ends: the text of the running copy's message, and the
// records folder it guards when it has one.
std::string already_running_text(const std::string& base_text, const std::string& records_dir);

}  // namespace nemoka
