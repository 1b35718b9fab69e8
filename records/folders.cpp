#include "records/folders.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "words/word_data.h"

namespace nemoka {

namespace fs = std::filesystem;

namespace {

std::string folder_text(const fs::path& dir) {
  return with_trailing_separator(dir.lexically_normal().string());
}

bool is_file(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool in_group(gid_t gid) {
  if (gid == ::getegid()) return true;
  const int count = ::getgroups(0, nullptr);
  if (count <= 0) return false;
  std::vector<gid_t> groups(static_cast<std::size_t>(count));
  const int got = ::getgroups(count, groups.data());
  for (int i = 0; i < got; ++i)
    if (groups[static_cast<std::size_t>(i)] == gid) return true;
  return false;
}

// A folder made is an entry in its parent: until the parent is on disk too, a power cut can
// take the new folder, and the records saved into it, away again.
void sync_folder(const fs::path& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// mkdir -p with mode 0700 for every folder it makes; the last one is set to exactly 0700 so
// an unusual umask cannot leave the records readable by others or unwritable by the player.
bool make_private_folders(const fs::path& dir, std::string& error) {
  fs::path target = dir.lexically_normal();
  if (!target.has_filename()) target = target.parent_path();  // "/a/b/" names "/a/b"
  fs::path built;
  bool made = false;
  const auto is_folder = [](const fs::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  };
  for (const fs::path& part : target) {
    const fs::path parent = built.empty() ? fs::path(".") : built;
    built /= part;
    made = false;
    if (is_folder(built)) continue;  // asked first: mkdir in a folder we may not write fails
    made = ::mkdir(built.c_str(), 0700) == 0;
    if (made) sync_folder(parent);
    if (made || (errno == EEXIST && is_folder(built))) continue;  // or another copy made it
    error = built.string() + ": " + std::strerror(errno == EEXIST ? ENOTDIR : errno);
    return false;
  }
  if (made && ::chmod(built.c_str(), 0700) != 0) {
    error = built.string() + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace

DataFolder find_data_folder(const std::string& exe_dir, const std::string& installed_relative) {
  DataFolder data;
  const fs::path exe(exe_dir);
  const fs::path candidates[] = {exe, exe / installed_relative};
  for (const fs::path& candidate : candidates) {
    const std::string dir = folder_text(candidate);
    data.looked_in.push_back(dir);
    if (data.dir.empty() && is_file(dir + kIdiomFile)) {
      data.dir = dir;
      data.beside_executable = (&candidate == &candidates[0]);
    }
  }
  return data;
}

std::string data_not_found_message(const DataFolder& data) {
  std::string text = std::string("ゲームのデータ（") + kIdiomFile + " など）が見つかりません。探した場所:";
  for (const std::string& dir : data.looked_in) text += "\n" + dir;
  return text;
}

bool player_can_write(const std::string& dir) {
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  // access() also catches a read-only mount and access control lists.
  if (::access(dir.c_str(), W_OK | X_OK) != 0) return false;
  if (::geteuid() != 0) return true;
  mode_t need = S_IWOTH | S_IXOTH;
  if (st.st_uid == ::geteuid())
    need = S_IWUSR | S_IXUSR;
  else if (in_group(st.st_gid))
    need = S_IWGRP | S_IXGRP;
  return (st.st_mode & need) == need;
}

PlayerEnvironment PlayerEnvironment::current() {
  PlayerEnvironment env;
  if (const char* xdg = std::getenv("XDG_DATA_HOME")) env.xdg_data_home = xdg;
  const char* home = std::getenv("HOME");
  if (home && *home) {
    env.home = home;
  } else {
    passwd entry{};
    passwd* found = nullptr;
    std::vector<char> buffer(16384);
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && *found->pw_dir)
      env.home = found->pw_dir;
  }
  return env;
}

std::string player_records_folder(const PlayerEnvironment& env) {
  // A relative XDG_DATA_HOME is invalid and ignored, as the base directory rules ask.
  if (env.xdg_data_home && fs::path(*env.xdg_data_home).is_absolute())
    return folder_text(fs::path(*env.xdg_data_home) / "nemoka");
  if (env.home && !env.home->empty())
    return folder_text(fs::path(*env.home) / ".local" / "share" / "nemoka");
  return {};
}

RecordsFolder choose_records_folder(const DataFolder& data, const PlayerEnvironment& env) {
  RecordsFolder records;
  if (data.beside_executable && player_can_write(data.dir)) {
    records.dir = data.dir;
    return records;
  }

  const std::string player = player_records_folder(env);
  const auto not_kept = [&](std::string dir, std::string problem) {
    records.dir = std::move(dir);
    records.kept = false;
    records.tried = player;
    records.problem = std::move(problem);
    return records;
  };
  if (player.empty())
    return not_kept(data.dir, "HOME も XDG_DATA_HOME も設定されていないため、記録の置き場所がありません。");
  std::string error;
  if (!make_private_folders(player, error))
    return not_kept(data.dir, "記録のフォルダを作れませんでした（" + error + "）。");
  if (!player_can_write(player))
    return not_kept(player, "記録のフォルダに書き込めません（" + player + ": " +
                                std::strerror(EACCES) + "）。");
  records.dir = player;
  records.seed_from = data.dir;
  return records;
}

std::string records_not_kept_message(const RecordsFolder& records) {
  return "成績の記録を保存できません。\n\n記録の置き場所: " +
         (records.tried.empty() ? std::string("（なし）") : records.tried) + "\n理由: " +
         records.problem + "\n\n今回の成績は保存されません。ゲームはこのまま遊べます。";
}

}  // namespace nemoka
