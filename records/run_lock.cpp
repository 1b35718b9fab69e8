#include "records/run_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace nemoka {

namespace {

enum class Outcome { held, busy, unusable };

std::string kind_of(mode_t mode) {
  if (S_ISLNK(mode)) return "シンボリックリンク";
  if (S_ISDIR(mode)) return "フォルダ";
  if (S_ISFIFO(mode)) return "名前付きパイプ";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "デバイス";
  if (S_ISSOCK(mode)) return "ソケット";
  return "ファイル以外のもの";
}

// Opens path as a lock file of our own or of another player who shares the folder. Nothing
// that is not a regular file is opened (a device may act on an open), and no link followed.
int open_lock_file(const std::string& path, std::string& not_a_file) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    not_a_file = kind_of(st.st_mode);
    return -1;
  }
  constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | kFlags, 0644);
  // Made just now: readable by the other players of a shared folder whatever the umask, so
  // that their copies see this one running. The file holds nothing.
  if (fd >= 0) ::fchmod(fd, 0644);
  if (fd < 0 && errno == EEXIST) fd = ::open(path.c_str(), O_RDWR | kFlags);
  // Reading is enough for flock: another player's lock file, or a read-only medium.
  if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
    fd = ::open(path.c_str(), O_RDONLY | kFlags);
  if (fd < 0) {
    if (errno == ELOOP) not_a_file = kind_of(S_IFLNK);
    return -1;
  }
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {  // replaced between the two looks
    not_a_file = kind_of(st.st_mode);
    ::close(fd);
    return -1;
  }
  return fd;
}

Outcome lock(const std::string& path, int& fd, std::string& not_a_file) {
  fd = open_lock_file(path, not_a_file);
  if (fd < 0) return Outcome::unusable;
  int result;
  do result = ::flock(fd, LOCK_EX | LOCK_NB);
  while (result != 0 && errno == EINTR);
  if (result == 0) return Outcome::held;
  const Outcome outcome = errno == EWOULDBLOCK ? Outcome::busy : Outcome::unusable;
  ::close(fd);
  fd = -1;
  return outcome;
}

}  // namespace

RunLock RunLock::take(const std::string& records_dir, const std::string& fallback_path) {
  RunLock run;
  if (!records_dir.empty()) {
    const std::string path = records_dir + kRunLockFile;
    std::string not_a_file;
    const Outcome outcome = lock(path, run.fd_, not_a_file);
    if (outcome == Outcome::held) return run;
    if (outcome == Outcome::busy) {
      run.another_copy_runs_ = true;
      return run;
    }
    if (!not_a_file.empty())
      run.notices_.push_back(path + " は" + not_a_file +
                             "です。ネモカが起動中かどうかを確かめるファイルの名前なので、"
                             "取り除いてください。今回はこれを使わずに起動します。");
  }
  if (fallback_path.empty()) return run;
  std::string ignored;
  run.another_copy_runs_ = lock(fallback_path, run.fd_, ignored) == Outcome::busy;
  return run;
}

RunLock::RunLock(RunLock&& other) noexcept
    : fd_(other.fd_), another_copy_runs_(other.another_copy_runs_),
      notices_(std::move(other.notices_)) {
  other.fd_ = -1;
}

RunLock::~RunLock() { release(); }

void RunLock::release() {
  if (fd_ >= 0) ::close(fd_);  // the last descriptor closed releases the lock
  fd_ = -1;
}

std::string already_running_text(const std::string& base_text, const std::string& records_dir) {
  if (records_dir.empty()) return base_text;
  return base_text + "\n（記録のフォルダ: " + records_dir + "）";
}

}  // namespace nemoka
