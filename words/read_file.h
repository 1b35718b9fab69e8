#pragma once
// Reading a whole file without ever blocking. Only a regular file is read: a FIFO, a device or
// a folder at the name is refused as if nothing were there, and is never opened for reading
// unless it was swapped in after the check (then the open cannot block and nothing is read).
#include <string>

namespace nemoka {

enum class ReadStatus {
  ok,           // bytes hold the whole file
  missing,      // nothing at the name (or a path through something that is not a folder)
  not_regular,  // a FIFO, a device, a folder, a socket
  failed,       // a regular file that could not be opened or read; error says why
};

struct FileRead {
  ReadStatus status = ReadStatus::missing;
  int error = 0;  // errno when failed
};

FileRead read_regular_file(const std::string& path, std::string& bytes);

}  // namespace nemoka
