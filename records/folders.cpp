#include "records/folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "records/record_files.h"
#include "words/text.h"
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
    built /= part;
    made = false;
    if (is_folder(built)) continue;  // asked first: mkdir in a folder we may not write fails
    made = ::mkdir(built.c_str(), 0700) == 0;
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
  if (data.beside_executable && player_can_write(data.dir)) return {data.dir, {}};

  RecordsFolder records;
  records.dir = player_records_folder(env);
  if (records.dir.empty()) {
    // Nowhere of the player's own: the data folder, where a save reports why it fails.
    records.dir = data.dir;
    records.problem = "HOME も XDG_DATA_HOME も設定されていないため、記録の置き場所がありません。";
    return records;
  }
  std::string error;
  if (!make_private_folders(records.dir, error)) {
    records.problem = "記録のフォルダを作れませんでした（" + error + "）。";
    return records;
  }

  // The first run in the player's folder starts from the records beside the data, if any.
  const char* names[] = {kBestGamesFile, kPlayCountFile};
  for (const char* name : names)
    if (is_file(records.dir + name)) return records;
  for (const char* name : names) {
    std::string bytes;
    if (!read_whole_file(data.dir + name, bytes)) continue;
    SaveResult copied = write_file_atomically(records.dir + name, bytes);
    if (!copied.ok) records.problem = copied.error;
  }
  return records;
}

}  // namespace nemoka
