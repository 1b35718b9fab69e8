#include "records/save_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace nemoka {

SaveLock SaveLock::take(const std::string& dir) {
  SaveLock lock;
  // The folder itself is locked: every player who shares it can open it, and no file of
  // anyone's is needed, so one player's umask never keeps another from saving.
  lock.fd_ = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (lock.fd_ < 0) {
    const int error = errno;
    lock.error_ = "記録を保存できませんでした（" + dir + ": " + std::strerror(error) + "）。";
    return lock;
  }
  // A save takes milliseconds; one that holds the lock this long has hung.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  auto pause = std::chrono::milliseconds(1);
  while (::flock(lock.fd_, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    // A file system without locks: each file is still replaced whole, so the save goes on.
    if (errno != EWOULDBLOCK) return lock;
    if (std::chrono::steady_clock::now() >= deadline) {
      lock.error_ = "記録を保存できませんでした。ほかのネモカが " + dir + " への保存を終えません。";
      return lock;
    }
    std::this_thread::sleep_for(pause);
    if (pause < std::chrono::milliseconds(20)) pause *= 2;
  }
  return lock;
}

SaveLock::SaveLock(SaveLock&& other) noexcept : fd_(other.fd_), error_(std::move(other.error_)) {
  other.fd_ = -1;
}

SaveLock::~SaveLock() {
  if (fd_ >= 0) ::close(fd_);  // closing the last descriptor releases the lock
}

}  // namespace nemoka
