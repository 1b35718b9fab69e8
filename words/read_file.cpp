#include "words/read_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace nemoka {

namespace {

FileRead failed(int error) { return {ReadStatus::failed, error}; }

}  // namespace

FileRead read_regular_file(const std::string& path, std::string& bytes) {
  // Asked first, so a FIFO or a device is never opened at all. Links are followed: an
  // installed copy may link its data files from elsewhere.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0)
    return errno == ENOENT || errno == ENOTDIR ? FileRead{} : failed(errno);
  if (!S_ISREG(st.st_mode)) return {ReadStatus::not_regular, 0};

  // Something else may stand at the name by now: O_NONBLOCK keeps a FIFO's open from waiting
  // for a writer, and the open file is asked again before a byte is read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? FileRead{} : failed(errno);
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const int error = errno;
    ::close(fd);
    return S_ISREG(st.st_mode) ? failed(error) : FileRead{ReadStatus::not_regular, 0};
  }

  std::string content;
  if (st.st_size > 0) content.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      return failed(error);
    }
    content.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  bytes = std::move(content);
  return {ReadStatus::ok, 0};
}

}  // namespace nemoka
