#include "records/records_start.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "records/record_files.h"
#include "records/save_lock.h"
#include "words/read_file.h"

namespace nemoka {

namespace {

constexpr const char* kRecordFiles[] = {kBestGamesFile, kPlayCountFile};

// Every save holds the lock while its temporary file exists, so under the lock any such file
// is what a killed save left behind.
void remove_leftovers(const std::string& dir) {
  DIR* folder = ::opendir(dir.c_str());
  if (!folder) return;
  std::vector<std::string> leftovers;
  while (const dirent* entry = ::readdir(folder))
    if (is_temporary_name(entry->d_name)) leftovers.emplace_back(entry->d_name);
  ::closedir(folder);
  for (const std::string& name : leftovers) ::unlink((dir + name).c_str());  // a folder stays
}

bool nothing_at(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) != 0 && errno == ENOENT;
}

// Copies a record file from beside the data into the player's folder, file by file, where the
// player's folder has nothing of that name. One beside the data that cannot be decoded is not
// copied: it stays where it is, and the player's table starts empty.
void copy_first_run(const std::string& dir, const std::string& from, RecordsStart& start) {
  for (const char* name : kRecordFiles) {
    if (!nothing_at(dir + name)) continue;
    std::string bytes;
    if (read_regular_file(from + name, bytes).status != ReadStatus::ok) continue;
    if (record_bytes_problem(bytes)) continue;
    const SaveResult copied = write_file_atomically(dir + name, bytes);
    if (copied.ok) continue;
    // A full disk fails the quit's save as surely: said once, and this run saves nothing.
    if (copied.cause == ENOSPC || copied.cause == EDQUOT) {
      start.notices.push_back("記録のフォルダ " + dir + " に空きがありません（" +
                              std::strerror(copied.cause) +
                              "）。今回の成績は保存しません。空きを作ってから、もう一度起動してください。");
      start.can_save = false;
      return;
    }
    start.notices.push_back(copied.error);
  }
}

}  // namespace

bool rename_no_replace(const std::string& from, const std::string& to) {
#if defined(__GLIBC__) && defined(RENAME_NOREPLACE)
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return false;
#endif
  // File systems without the flag: a second name, made only if free, then the first removed.
  if (::link(from.c_str(), to.c_str()) != 0) {
    if (errno == EEXIST || errno == ENOENT || errno == EACCES || errno == EROFS) return false;
    // Nor links (node's file system, for one): a free name is renamed to. Nothing else can
    // take it meanwhile, as this runs under the folder's save lock in its one running copy.
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0) {
      errno = EEXIST;
      return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
  }
  if (::unlink(from.c_str()) != 0) {
    const int error = errno;
    ::unlink(to.c_str());
    errno = error;
    return false;
  }
  return true;
}

namespace {

// Why the file at path cannot serve as a record file; nullopt when it can, or is not there.
std::optional<std::string> unreadable_because(const std::string& path) {
  std::string bytes;
  const FileRead read = read_regular_file(path, bytes);
  if (read.status == ReadStatus::failed) return std::string(std::strerror(read.error));
  if (read.status != ReadStatus::ok) return std::nullopt;  // missing, or not a file at all
  return record_bytes_problem(bytes);
}

// A file this player may not read belongs to someone else who shares the folder: it is not
// ours to move, and a save would replace it with a table that lacks its rows.
bool refused_for_permissions(const std::string& path) {
  std::string bytes;
  const FileRead read = read_regular_file(path, bytes);
  return read.status == ReadStatus::failed && (read.error == EACCES || read.error == EPERM);
}

// In a folder with the sticky bit only a file's owner (or the folder's) may replace it.
bool owned_by_another_in_sticky_folder(const std::string& dir, const std::string& path) {
  struct stat folder {}, file {};
  if (::stat(dir.c_str(), &folder) != 0 || !(folder.st_mode & S_ISVTX)) return false;
  if (::lstat(path.c_str(), &file) != 0) return false;
  const uid_t me = ::geteuid();
  return me != 0 && file.st_uid != me && folder.st_uid != me;
}

// What the player loses for this run when a file is put aside.
std::string table_of(const std::string& name) {
  return name == kBestGamesFile ? "成績一覧" : "プレイ回数と得点の記録";
}

void put_aside_unreadable(const std::string& dir, const std::string& stamp, RecordsStart& start) {
  for (const char* name : kRecordFiles) {
    const std::string path = dir + name;
    if (refused_for_permissions(path)) {
      start.notices.push_back("記録のファイル " + path + " を読む権限がありません（" +
                              std::strerror(EACCES) +
                              "）。ほかのユーザーのファイルとみて、そのままにしておきます。" +
                              "今回は" + table_of(name) + "を読まず、このファイルに保存もしません。");
      start.not_saved.push_back(name);
      continue;
    }
    const std::optional<std::string> why = unreadable_because(path);
    if (!why) continue;
    const std::string head = "記録のファイル " + path + " を読めませんでした（" + *why + "）。\n";
    std::string aside;
    int error = EEXIST;
    for (int n = 1; n <= 1000 && error == EEXIST; ++n) {
      aside = aside_name(name, stamp, n);
      error = rename_no_replace(path, dir + aside) ? 0 : errno;
    }
    if (error == 0) {
      start.notices.push_back(head + "このファイルは消さずに、" + aside +
                              " という名前で同じフォルダに残しました。" + table_of(name) +
                              "は空の表から始めます。");
    } else {
      start.notices.push_back(head + "別の名前で残すこともできなかったため（" +
                              std::strerror(error) + "）、今回の成績は保存しません。");
      start.can_save = false;
    }
  }
}

// Something at a record's name that is not a file (a FIFO, a device, a folder) is not ours to
// replace; this run neither reads it nor saves over it.
void tell_not_regular(const std::string& dir, RecordsStart& start) {
  for (const char* name : kRecordFiles) {
    const std::string path = dir + name;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) continue;
    start.notices.push_back("記録のファイルの名前 " + path + " にあるのはファイルではありません。" +
                            "そのままにしておきます。今回の" + table_of(name) +
                            "は保存しません。");
    start.not_saved.push_back(name);
  }
}

void tell_not_replaceable(const std::string& dir, RecordsStart& start) {
  for (const char* name : kRecordFiles) {
    const std::string path = dir + name;
    if (!owned_by_another_in_sticky_folder(dir, path) || start.refuses(name)) continue;
    start.notices.push_back("記録のファイル " + path +
                            " はほかのユーザーのもので、このフォルダでは置き換えられません。今回の" +
                            table_of(name) + "は保存しません。");
    start.not_saved.push_back(name);
  }
}

std::string line_list(const std::vector<int>& lines) {
  constexpr std::size_t kShown = 10;
  std::string text;
  for (std::size_t i = 0; i < lines.size() && i < kShown; ++i)
    text += (i ? "、" : "") + std::to_string(lines[i]);
  text += " 行目";
  if (lines.size() > kShown) text += "ほか " + std::to_string(lines.size() - kShown) + " 行";
  return text;
}

// Copies bytes under the first free keep-aside name; never over anything. The name, or
// nullopt with errno set.
std::optional<std::string> copy_aside(const std::string& dir, const std::string& name,
                                      const std::string& stamp, const std::string& bytes,
                                      mode_t mode) {
  for (int n = 1; n <= 1000; ++n) {
    const std::string aside = aside_name(name, stamp, n);
    const std::string path = dir + aside;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return std::nullopt;
    }
    ::fchmod(fd, mode);  // the original's bits, past the umask
    std::size_t done = 0;
    bool ok = true;
    while (ok && done < bytes.size()) {
      const ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
      if (w < 0 && errno == EINTR) continue;
      ok = w > 0;
      if (ok) done += static_cast<std::size_t>(w);
    }
    ok = ok && ::fsync(fd) == 0;
    const int error = errno;
    ok = ::close(fd) == 0 && ok;
    if (ok) return aside;
    ::unlink(path.c_str());
    errno = error ? error : EIO;
    return std::nullopt;
  }
  errno = EEXIST;
  return std::nullopt;
}

// A file that decodes but has lines that do not read: its bytes are copied aside before the
// save that will write it again without those rows.
void keep_aside_damaged(const std::string& dir, const std::string& stamp, RecordsStart& start) {
  for (const char* name : kRecordFiles) {
    if (start.refuses(name)) continue;
    const std::string path = dir + name;
    std::string bytes;
    if (read_regular_file(path, bytes).status != ReadStatus::ok) continue;
    const std::vector<int> lines = damaged_record_lines(name, bytes);
    if (lines.empty()) continue;
    struct stat st {};
    const mode_t mode = ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0644;
    const std::string head = "記録のファイル " + path + " の " + line_list(lines) +
                             "を読めませんでした。その行の記録は空にして、ほかの行はそのまま読みます。\n";
    if (const std::optional<std::string> aside = copy_aside(dir, name, stamp, bytes, mode)) {
      start.notices.push_back(head + "元のファイルは " + *aside +
                              " という名前で同じフォルダに残しました。");
    } else {
      start.notices.push_back(head + "元のファイルを別の名前で残せなかったため（" +
                              std::strerror(errno) + "）、今回はこのファイルに保存しません。");
      start.not_saved.push_back(name);
    }
  }
}

}  // namespace

std::string date_stamp(std::time_t now) {
  std::tm local {};
  ::localtime_r(&now, &local);
  char text[40];
  std::snprintf(text, sizeof text, "%04d%02d%02d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday);
  return text;
}

std::string aside_name(const std::string& name, const std::string& stamp, int n) {
  std::string aside = name + ".unreadable-" + stamp;
  if (n > 1) aside += "-" + std::to_string(n);
  return aside;
}

RecordsStart prepare_records(const RecordsFolder& records, const std::string& stamp) {
  RecordsStart start;
  if (!records.kept) return start;
  const SaveLock lock = SaveLock::take(records.dir);
  // Without the lock a leftover cannot be told from another copy's save in progress.
  if (lock.ok()) remove_leftovers(records.dir);
  if (!records.seed_from.empty()) copy_first_run(records.dir, records.seed_from, start);
  tell_not_regular(records.dir, start);
  put_aside_unreadable(records.dir, stamp, start);
  keep_aside_damaged(records.dir, stamp, start);
  tell_not_replaceable(records.dir, start);
  return start;
}

}  // namespace nemoka
