#include "records/save_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace nemoka {

namespace {

// The lock file is never followed: a link planted at its name is taken away (it is only a
// name in the records folder) and a file of our own made in its place.
int open_lock_file(const std::string& path) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    // Read and write when allowed; reading is enough for flock, and lets a player lock a file
    // that another player of a shared folder made.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno == EACCES) fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0 || errno != ELOOP || attempt > 0) return fd;
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return -1;
  }
  return -1;
}

}  // namespace

SaveLock SaveLock::take(const std::string& dir) {
  SaveLock lock;
  const std::string path = dir + kSaveLockFile;
  lock.fd_ = open_lock_file(path);
  if (lock.fd_ < 0) {
    const int error = errno;
    lock.error_ = "記録を保存できませんでした（" + path + ": " + std::strerror(error) + "）。";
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
